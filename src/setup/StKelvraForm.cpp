// The installer's main window as designed: one client panel holding the title, the icon, the
// version, the prompt, the directory box with its two buttons, the cancel and run buttons and
// the message line; the diagnostic line and the command memo stay hidden.
#include "StKelvra.h"

#include "DesignFonts.h"
#include "Guard.h"
#include "TMemo.h"
#include "TTimer.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The installer's picture: a box with an arrow pointing into it.
QPixmap SetupIcon()
{
    // Drawn at 32 by 32 on a transparent fill. The half-pixel offsets put the one-pixel outlines
    // on pixel centres, so antialiasing draws them sharp.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x28, 0x10), 1));
    painter.setBrush(QColor(0xC8, 0x96, 0x50));
    painter.drawRect(QRectF(4.5, 16.5, 23, 13));
    painter.setBrush(QColor(0xE0, 0xB8, 0x78));
    // The lid is a trapezoid from the box's top corners at y 16.5, narrowing to x 9.5 and 22.5 at
    // y 12.5.
    painter.drawPolygon(QPolygonF({QPointF(4.5, 16.5), QPointF(9.5, 12.5), QPointF(22.5, 12.5), QPointF(27.5, 16.5)}));
    QPainterPath arrow;
    // The shaft runs from x 13 to 19 down to y 9. The head then widens to x 8 and 24, and its tip
    // at y 18 reaches past the box top at 16.5, so the arrow points into the box.
    arrow.moveTo(13, 1);
    arrow.lineTo(19, 1);
    arrow.lineTo(19, 9);
    arrow.lineTo(24, 9);
    arrow.lineTo(16, 18);
    arrow.lineTo(8, 9);
    arrow.lineTo(13, 9);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(0x00, 0x30, 0x80), 1));
    painter.setBrush(QColor(0x30, 0x70, 0xE0));
    painter.drawPath(arrow);
    return pixmap;
}

// Names and positions a control and hands it back, so creation, naming and placement stay in one
// expression.
template <typename Control>
Control* Placed(Control* control, const QString& name, int left, int top)
{
    control->setObjectName(name);
    control->move(left, top);
    return control;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* label = Placed(new QLabel(caption, parent), name, left, top);
    // Sized to its caption. A label created with empty text starts minimal, and SetCaption resizes
    // it when text arrives.
    label->adjustSize();
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* button = Placed(new QPushButton(caption, parent), name, left, top);
    // Every button gets the same 75 by 25 size, whatever its caption.
    button->resize(75, 25);
    return button;
}

} // namespace

void TFormInstall::BuildForm()
{
    setObjectName(QStringLiteral("FormInstall"));
    setWindowTitle(QStringLiteral("ケルヴラ  Ver 1.00   セットアップ"));
    setWindowIcon(SetupIcon());
    setFont(DesignFont(12));
    move(71, 142);
    resize(388, 280);

    // The layout has no margins, so Panel1 fills the window. The controls inside the panel keep
    // fixed positions.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(Panel1);

    Label1 = NewLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("ケルヴラ  インストーラー"), 40, 28);
    Label1->setFont(DesignFont(19));
    // Sized again because the larger font changes the caption's extent.
    Label1->adjustSize();

    Image1 = Placed(new QLabel(Panel1), QStringLiteral("Image1"), 80, 60);
    Image1->setPixmap(SetupIcon());
    Image1->adjustSize();

    Label2 = NewLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("Ver  1.00"), 220, 72);
    LabelStatus = NewLabel(Panel1, QStringLiteral("LabelStatus"), QString(), 40, 96);
    QPalette blue = LabelStatus->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LabelStatus->setPalette(blue);
    // The phases still write to this label, but it is never shown.
    LabelStatus->hide();
    LabelDir = NewLabel(Panel1, QStringLiteral("LabelDir"), QString(), 40, 124);

    Button2 = NewButton(Panel1, QStringLiteral("Button2"), QStringLiteral("ﾃﾞｨﾚｸﾄﾘ作成"), 296, 112);
    EditDirectory = Placed(new QLineEdit(Panel1), QStringLiteral("EditDirectory"), 40, 152);
    EditDirectory->resize(245, 20);
    Button1 = NewButton(Panel1, QStringLiteral("Button1"), QStringLiteral("設定(&S)"), 296, 148);
    Button3 = NewButton(Panel1, QStringLiteral("Button3"), QStringLiteral("ｷｬﾝｾﾙ(&C)"), 84, 188);
    ButtonJikkou = NewButton(Panel1, QStringLiteral("ButtonJikkou"), QStringLiteral("実行(&G)"), 208, 188);
    // Starts empty; FormCreate and the phases fill it through SetCaption.
    LabelMsg = NewLabel(Panel1, QStringLiteral("LabelMsg"), QString(), 40, 228);

    MemoCommand = new TMemo(Panel1);
    MemoCommand->setObjectName(QStringLiteral("MemoCommand"));
    // Never shown. It only stages the lines that WriteCommandFile saves as script files.
    MemoCommand->hide();

    Timer1 = new TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void TFormInstall::BindHandlers()
{
    // Wraps each click in Guarded and passes the clicked button as Sender, matching the handlers'
    // signature. The pointer-to-member gives all four buttons one connection recipe.
    const auto bind = [this](QPushButton* button, void (TFormInstall::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { Guarded([=, this] { (this->*handler)(button); }); });
    };
    bind(ButtonJikkou, &TFormInstall::ButtonJikkouClick);
    bind(Button1, &TFormInstall::Button1Click);
    bind(Button2, &TFormInstall::Button2Click);
    bind(Button3, &TFormInstall::Button3Click);
    // The tick hands its sender straight to Timer1Timer, which picks the step from InstallPhase.
    Timer1->OnTimer = [this](QObject* sender) { Timer1Timer(sender); };
}
