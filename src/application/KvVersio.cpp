/*
 * Builds the about box by hand at fixed pixel positions: a bevelled panel holding the program
 * icon, the product name and the version label, a rule line, and an OK button below the panel.
 * ShowModal runs the dialog through exec, and every way out ends in done with one of two results,
 * mrOk from the button or mrCancel through reject. showEvent centres the window on its screen's
 * available area each time it is shown.
 */
#include "KvVersio.h"

#include "DesignFonts.h"
#include "DialogService.h"
#include "KvPictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

// Starts as null; nothing in this file sets it.
TFormVersion* FormVersion = nullptr;

TFormVersion::TFormVersion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVersion"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont(12));
    // The geometry of every child below assumes this 283 by 279 client area.
    setFixedSize(283, 279);

    // A lowered outer bevel around a raised inner one.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 265, 229);
    auto* inner = new QFrame(Panel1);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The inner frame sits one pixel inside the outer frame on each side.
    inner->setGeometry(1, 1, 263, 227);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(KvProgramIcon().pixmap(32, 32));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setGeometry(24, 20, 32, 32);

    ProductName = new QLabel(QStringLiteral("ドーネル"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(DesignFont(15));
    ProductName->move(84, 16);
    // Sized after its text and font are set, so the label fits the larger font.
    ProductName->adjustSize();

    Version = new QLabel(QStringLiteral("Version 1.00"), Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Version->move(144, 40);
    Version->adjustSize();

    Shape1 = new QFrame(Panel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setLineWidth(3);
    Shape1->setGeometry(16, 128, 237, 3);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(43, 248, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

int TFormVersion::ShowModal()
{
    return exec();
}

void TFormVersion::reject()
{
    // The close box and Escape arrive here, so they end with mrCancel instead of QDialog's own
    // rejected code.
    done(mrCancel);
}

void TFormVersion::showEvent(QShowEvent* event)
{
    // Without a screen the window keeps its position.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // The frame geometry includes the title bar, so the whole window is centred and not only
        // its client area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
