/*
 * Builds the multi-image settings window: a raised client panel over a fixed-height button strip,
 * scroll bars each paired with a blue label showing its position, two edits, a check box and two
 * buttons. The constructor builds, then binds handlers, then loads, so every position FormCreate
 * changes reaches its label through the change handlers. Values live in section "Setting" of the
 * settings store, with the placement under the prefix fmSetteiMulti, and closeEvent writes all of
 * them back on each close.
 */
#include "KvSetMul.h"

#include "DesignFonts.h"
#include "Guard.h"
#include "KvCommon.h"
#include "KvMulti.h"
#include "KvPlacement.h"
#include "MsgBtn.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

TFormSetteiMulti* FormSetteiMulti = nullptr;

namespace {

// This is the store section for the values. The placement itself goes to section "Window" through
// ReadPlacement and WritePlacement.
const QString Setting = QStringLiteral("Setting");

// Returns the same pointer with its own type, so creating, naming and assigning a widget fit in
// one expression.
template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Copies the widget's palette, turns one role blue and sets it back, so the other roles keep their
// colours.
void Blue(QWidget* widget, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, Qt::blue);
    widget->setPalette(palette);
}

// adjustSize fits the label to its caption, and the top-left corner stays at left, top.
QLabel* Label(const QString& caption, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A scroll bar whose small and large steps are both 1, focusable like the other controls.
QScrollBar* ScrollBar(const char* name, Qt::Orientation orientation, QWidget* parent, int minimum, int maximum,
                      int position, const QRect& place)
{
    // The range is set before the value. A scroll bar's default range is 0 to 99, so setting 100
    // first would clamp ScrollSize to 99.
    auto* bar = Named(new QScrollBar(orientation, parent), name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(position);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setGeometry(place);
    return bar;
}

QLabel* PositionLabel(const char* name, const QScrollBar* bar, QWidget* parent, int left, int top)
{
    // adjustSize fits the label to its first number only, and later texts do not resize it. The
    // minimum width of 30 keeps room for longer numbers such as -100.
    QLabel* label = Named(Label(QString::number(bar->value()), parent, left, top), name);
    label->setMinimumWidth(30);
    Blue(label, QPalette::WindowText);
    return label;
}

QLineEdit* Edit(const char* name, const QString& text, QWidget* parent, const QRect& place)
{
    auto* edit = Named(new QLineEdit(text, parent), name);
    edit->setGeometry(place);
    Blue(edit, QPalette::Text);
    return edit;
}

} // namespace

// Qt::Window makes this a top-level window of its own even when it has a parent.
TFormSetteiMulti::TFormSetteiMulti(QWidget* parent) : QWidget(parent, Qt::Window)
{
    BuildForm();
    BindHandlers();
    Guarded([this] { FormCreate(this); });
}

void TFormSetteiMulti::BuildForm()
{
    setObjectName(QStringLiteral("FormSetteiMulti"));
    setWindowTitle(QStringLiteral("マルチ画面 設定"));
    setFont(DesignFont(12));
    move(87, 32);
    resize(261, 269);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* client = new QFrame(this);
    client->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = Named(client, "Panel1");
    // The client panel takes all extra height (stretch 1), while the button strip keeps its fixed
    // 32 pixels.
    column->addWidget(Panel1, 1);
    auto* bottom = new QFrame(this);
    bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bottom->setFixedHeight(32);
    Panel3 = Named(bottom, "Panel3");
    column->addWidget(Panel3);

    Label(QStringLiteral("サイズ"), Panel1, 16, 24);
    ScrollSize = ScrollBar("ScrollSize", Qt::Horizontal, Panel1, 0, 400, 100, {72, 20, 125, 16});
    LabelSize = PositionLabel("LabelSize", ScrollSize, Panel1, 216, 24);

    Label(QStringLiteral("縦"), Panel1, 16, 68);
    EditGyou = Edit("EditGyou", QStringLiteral("6"), Panel1, {44, 64, 33, 20});
    Label(QStringLiteral("行"), Panel1, 84, 68);
    Label(QStringLiteral("横"), Panel1, 16, 100);
    EditRetsu = Edit("EditRetsu", QStringLiteral("10"), Panel1, {44, 96, 33, 20});
    Label(QStringLiteral("列"), Panel1, 84, 100);

    Label(QStringLiteral("比率"), Panel1, 144, 76);
    ScrollHiritsu = ScrollBar("ScrollHiritsu", Qt::Horizontal, Panel1, -100, 100, 0, {120, 88, 81, 16});
    LabelHiritsu = PositionLabel("LabelHiritsu", ScrollHiritsu, Panel1, 216, 92);

    CheckTitle = Named(new QCheckBox(QStringLiteral("タイトル表示"), Panel1), "CheckTitle");
    CheckTitle->setGeometry(20, 160, 89, 17);
    CheckTitle->setChecked(true);
    Label(QStringLiteral("幅"), Panel1, 140, 160);
    // The top end of the vertical bar is its minimum, 0.
    ScrollTitle = ScrollBar("ScrollTitle", Qt::Vertical, Panel1, 0, 80, 20, {172, 136, 16, 61});
    LabelTitle = PositionLabel("LabelTitle", ScrollTitle, Panel1, 216, 160);

    // Clicks reach this button's handler through its OnClick member, set in BindHandlers, rather
    // than through a connected signal.
    BitBtnShuuryou = Named(new TMsgBitBtn(Panel3), "BitBtnShuuryou");
    BitBtnShuuryou->setText(QStringLiteral("閉じる(&C)"));
    BitBtnShuuryou->SetKind(bkClose);
    BitBtnShuuryou->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtnShuuryou->setGeometry(6, 4, 75, 25);
    Button1 = Named(new QPushButton(QStringLiteral("再表示(&R)"), Panel3), "Button1");
    Button1->setGeometry(88, 4, 75, 25);
    for (QPushButton* button : {static_cast<QPushButton*>(BitBtnShuuryou), Button1}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void TFormSetteiMulti::BindHandlers()
{
    using Handler = void (TFormSetteiMulti::*)(QObject*);
    // A scroll bar's handler runs whenever its position changes, also when the program sets it.
    const auto onChange = [this](QScrollBar* bar, Handler handler) {
        // bar and handler are copied into the connection. Each bar therefore calls its own handler
        // with itself as Sender, long after onChange has returned.
        connect(bar, &QScrollBar::valueChanged, this, [=, this] { Guarded([=, this] { (this->*handler)(bar); }); });
    };
    onChange(ScrollSize, &TFormSetteiMulti::ScrollSizeChange);
    onChange(ScrollTitle, &TFormSetteiMulti::ScrollTitleChange);
    onChange(ScrollHiritsu, &TFormSetteiMulti::ScrollHiritsuChange);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
    BitBtnShuuryou->OnClick = [this](QObject* sender) { BitBtnShuuryouClick(sender); };
}

// Each value goes into its control as soon as it is read; a position outside a bar's range
// is clamped into it.
void TFormSetteiMulti::FormCreate(QObject*)
{
    OpenSettingsStore();
    ReadPlacement(*this, QStringLiteral("fmSetteiMulti"));
    // The handlers are already bound here, so each setValue that moves a bar updates its label. A
    // stored 500 is clamped to 400, the top of ScrollSize.
    ScrollSize->setValue(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetteiMulti.Size"), 100));
    ScrollHiritsu->setValue(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetteiMulti.Hiritsu"), 0));
    ScrollTitle->setValue(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetteiMulti.Title"), 20));
    // The edit's current text, "6" from BuildForm, is the default when nothing is stored.
    EditGyou->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetteiMulti.Gyou"), EditGyou->text()));
    EditRetsu->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetteiMulti.Retsu"), EditRetsu->text()));
    // The title switch is stored under the bare prefix. Only 1 means checked, and a missing value
    // defaults to 1.
    CheckTitle->setChecked(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetteiMulti"), 1) == 1);
    FreeSettingsStore();
    // Also sets the labels of bars whose stored position equals their built one, since setValue
    // then emits no change.
    ShowScrollValues();
}

void TFormSetteiMulti::FormClose(QObject*)
{
    OpenSettingsStore();
    WritePlacement(*this, QStringLiteral("fmSetteiMulti"));
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetteiMulti.Size"), ScrollSize->value());
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetteiMulti.Hiritsu"), ScrollHiritsu->value());
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetteiMulti.Title"), ScrollTitle->value());
    SettingsStore->WriteString(Setting, QStringLiteral("fmSetteiMulti.Gyou"), EditGyou->text());
    SettingsStore->WriteString(Setting, QStringLiteral("fmSetteiMulti.Retsu"), EditRetsu->text());
    // An unchecked box is stored as 7. FormCreate compares with 1, so 7 reads back as unchecked.
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetteiMulti"), CheckTitle->isChecked() ? 1 : 7);
    FreeSettingsStore();
}

void TFormSetteiMulti::ShowScrollValues()
{
    LabelSize->setText(QString::number(ScrollSize->value()));
    LabelTitle->setText(QString::number(ScrollTitle->value()));
    LabelHiritsu->setText(QString::number(ScrollHiritsu->value()));
}

void TFormSetteiMulti::ScrollSizeChange(QObject*)
{
    LabelSize->setText(QString::number(ScrollSize->value()));
}

void TFormSetteiMulti::ScrollTitleChange(QObject*)
{
    LabelTitle->setText(QString::number(ScrollTitle->value()));
}

void TFormSetteiMulti::ScrollHiritsuChange(QObject*)
{
    LabelHiritsu->setText(QString::number(ScrollHiritsu->value()));
}

void TFormSetteiMulti::Button1Click(QObject*)
{
    // FormMulti must exist. The layout reads this window's controls itself, so nothing is passed
    // to it.
    FormMulti->ArrangeThumbnails();
}

void TFormSetteiMulti::BitBtnShuuryouClick(QObject*)
{
    // close() sends a close event, so closeEvent stores the values just as it does for the
    // title-bar close button.
    close();
}

void TFormSetteiMulti::closeEvent(QCloseEvent* event)
{
    Guarded([this] { FormClose(this); });
    // Accepting the event lets the window hide; an ignored event would keep it open.
    event->accept();
}
