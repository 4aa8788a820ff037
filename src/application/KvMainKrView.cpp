// The view windows seen from the main window: the two view commands, the viewing of the image
// table's focus URL through the single-document channel with the display timer that shows the
// fetched picture, and the filling and sizing of a view window.
#include "KvMainKr.h"

#include "CodePage.h"
#include "DialogService.h"
#include "KvCommon.h"
#include "KvPlacement.h"
#include "KvSettin.h"
#include "KvSlot.h"
#include "KvUrl.h"
#include "KvView.h"
#include "TImage.h"
#include "TListBox.h"
#include "TStatusBar.h"
#include "TTimer.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// What a view window adds to the picture's size: the frame's width, the tail panel and the
// frame's height.
constexpr int ViewFrameWidth = 10;
constexpr int ViewTailHeight = 34;
constexpr int ViewFrameHeight = 30;
// The preferred height of a new window counts the frame as 10.
constexpr int PreferredFrameHeight = 10;

// Bytes 1-15 of an image-table line hold the number, the state word and their blanks.
constexpr qsizetype TableUrlStart = 15;

} // namespace

void TFormMain::BtSingleClick(QObject*)
{
    FSingleView = true;
    ViewCurrentImage();
}

void TFormMain::S3Click(QObject* Sender)
{
    BtSingleClick(Sender);
}

void TFormMain::BtMultiClick(QObject*)
{
    FSingleView = false;
    ViewCurrentImage();
}

void TFormMain::M2Click(QObject* Sender)
{
    BtMultiClick(Sender);
}

void TFormMain::ListImageDblClick(QObject* Sender)
{
    BtSingleClick(Sender);
}

void TFormMain::ImageLinkDblClick(QObject* Sender)
{
    BtSingleClick(Sender);
}

void TFormMain::ViewCurrentImage()
{
    if (PageControl1->currentWidget() == TabURL)
        ViewSelectedImageUrl();
    else
        ShowImageWindow(QStringLiteral("Image"));
}

void TFormMain::ViewSelectedImageUrl()
{
    const QByteArray line = ImageLink->Strings(ImageLink->ItemIndex());
    const QByteArray url = line.mid(TableUrlStart);
    if (!IsViewableUrl(url)) {
        Dialogs().ShowMessage(QStringLiteral("画像リストの画像ファイルを選択してください"));
        return;
    }
    FSlotIsImage[0] = true;
    EditHttpURL->setText(CodePage::ToText(url));
    FSlotFile[0] = SlotFileName(FormSetting->EditDirectory->text(), 0, url);
    FetchSingleDocument();
}

void TFormMain::ShowImageWindow(const QString& caption)
{
    OpenImageView(Image->Picture(), caption);
}

void TFormMain::OpenImageView(const TPicture& picture, const QString& caption)
{
    ViewPreferredWidth = picture.Width() + ViewFrameWidth;
    ViewPreferredHeight = picture.Height() + ViewTailHeight + PreferredFrameHeight;
    TFormView* view = FSingleView ? FormView : CreateViewWindow();
    FillImageView(*view, picture, caption);
}

void TFormMain::FillImageView(TFormView& view, const TPicture& picture, const QString& caption)
{
    const int w = picture.Width();
    const int h = picture.Height();
    view.SetScrollRanges(w, h);
    view.Image1->SetPicture(picture);
    view.setWindowTitle(caption + QStringLiteral(" (%1 x %2)").arg(w).arg(h));
    SetOuterSize(view, {w + ViewFrameWidth, h + ViewTailHeight + ViewFrameHeight});
    view.show();
    view.raise();
    view.activateWindow();
    view.setWindowState(view.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TFormMain::TimerGazouTimer(QObject*)
{
    try {
        LoadImagePicture(QFile::encodeName(FSlotFile[0]));
        ShowImageWindow(CodePage::ToText(FSlotUrl[0]));
        TimerGazou->SetInterval(0);
        PlayAnimation(false);
        SetRunningIndicator(false);
        STB->Panels(0)->SetText(QStringLiteral("画像表示完了"));
    } catch (...) {
        // The file is not there yet or does not show: the next period tries again.
    }
}
