#include "KvView.h"

#include "DesignFonts.h"
#include "Guard.h"
#include "KvCommon.h"
#include "KvPlacement.h"
#include "TImage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <vector>

TFormView* FormView = nullptr;

namespace {

// The height of the tail panel that holds the switch and the button.
constexpr int TailHeight = 34;

const QString Prefix = QStringLiteral("fmView");

std::vector<std::unique_ptr<TFormView>>& MadeViewWindows()
{
    static std::vector<std::unique_ptr<TFormView>> windows;
    return windows;
}

} // namespace

TFormView::TFormView(QWidget* parent) : QWidget(parent, Qt::Window)
{
    BuildForm();
    Guarded([this] { FormCreate(this); });
    // The bounds read and set before the first showing stay the window's values, but the window
    // system places that showing.
    setAttribute(Qt::WA_Moved, false);
}

void TFormView::BuildForm()
{
    setObjectName(QStringLiteral("FormView"));
    setWindowTitle(QStringLiteral("View Form"));
    setFont(DesignFont(12));
    move(96, 62);
    resize(365, 281);

    // The part above the tail scrolls over the ranges; nothing scrolls by itself.
    FScroller = new QScrollArea(this);
    FScroller->setFrameShape(QFrame::NoFrame);
    FScroller->setBackgroundRole(QPalette::Window);
    FScroller->setWidgetResizable(true);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* fill = new QVBoxLayout(Panel1);
    fill->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    fill->addWidget(Image1);
    FScroller->setWidget(Panel1);

    PanelTail = new QFrame(this);
    PanelTail->setObjectName(QStringLiteral("PanelTail"));
    PanelTail->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelTail->setGeometry(0, height() - TailHeight, width(), TailHeight);
    CheckStretch = new QCheckBox(QStringLiteral("伸縮"), PanelTail);
    CheckStretch->setObjectName(QStringLiteral("CheckStretch"));
    CheckStretch->setGeometry(8, 7, 56, 20);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("閉じる(&C)"), PanelTail);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(72, 4, 90, 26);
    BitBtn1->setAutoDefault(false);

    connect(CheckStretch, &QCheckBox::clicked, this, [this] { Guarded([this] { CheckStretchClick(CheckStretch); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(BitBtn1); }); });
}

void TFormView::resizeEvent(QResizeEvent* event)
{
    // Laid out by hand, as aligned panels are: the window may be made smaller than its contents.
    const int scrolled = qMax(0, height() - PanelTail->height());
    FScroller->setGeometry(0, 0, width(), scrolled);
    PanelTail->setGeometry(0, scrolled, width(), PanelTail->height());
    QWidget::resizeEvent(event);
}

void TFormView::SetScrollRanges(int horizontal, int vertical)
{
    Panel1->setMinimumSize(qMax(0, horizontal), qMax(0, vertical));
}

QSize TFormView::ScrollRanges() const
{
    return Panel1->minimumSize();
}

void TFormView::FormCreate(QObject*)
{
    OpenSettingsStore();
    const bool storedSize = ViewPreferredWidth == 0;
    ReadPlacement(*this, Prefix, storedSize);
    if (!storedSize)
        SetOuterSize(*this, {ViewPreferredWidth, ViewPreferredHeight});
    FreeSettingsStore();
    PanelTail->resize(PanelTail->width(), TailHeight);
}

void TFormView::FormClose(QObject*)
{
    OpenSettingsStore();
    WritePlacement(*this, Prefix);
    FreeSettingsStore();
}

void TFormView::closeEvent(QCloseEvent* event)
{
    Guarded([this] { FormClose(this); });
    // From the end of the first showing on, the window comes back where it was.
    if (!FPlaced && windowHandle()) {
        windowHandle()->setFramePosition(frameGeometry().topLeft());
        FPlaced = true;
    }
    event->accept();
}

void TFormView::CheckStretchClick(QObject*)
{
    Image1->SetStretch(CheckStretch->isChecked());
}

void TFormView::BitBtn1Click(QObject*)
{
    close();
}

TFormView* CreateViewWindow()
{
    MadeViewWindows().push_back(std::make_unique<TFormView>());
    return MadeViewWindows().back().get();
}

void FreeViewWindows()
{
    MadeViewWindows().clear();
}
