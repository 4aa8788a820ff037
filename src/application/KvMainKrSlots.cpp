// The download slots, the scheduler of the Web crawl. Each of the six slots is a small state
// machine stepped by its own timer while it is awake: an idle slot checks the limits and picks
// the next image line (while saving is on) or link line of the start host, marks it taken and
// requests it on its HTTP control; the control's reports gather a page's text or count an
// image's bytes; the next step scans the page or filters the image and marks the line. Every
// started transfer wakes the next free slot up to the number the settings allow; a slot that
// finds nothing stops, and when the last one has stopped with every control idle the search
// ends. Each step does one thing, so the window keeps answering; a long page is scanned in
// parts over several steps.
#include "KvMainKr.h"

#include "CodePage.h"
#include "Guard.h"
#include "KvSettin.h"
#include "KvSlot.h"
#include "KvTag.h"
#include "THTTP.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TStatusBar.h"
#include "TTimer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

bool IsSlot(int s)
{
    return s >= 1 && s <= TFormMain::SlotCount;
}

} // namespace

TTimer* TFormMain::SlotTimer(int s) const
{
    const std::array<TTimer*, SlotCount> timers{TimerF1, TimerF2, TimerF3, TimerF4, TimerF5, TimerF6};
    return IsSlot(s) ? timers[s - 1] : nullptr;
}

THTTP* TFormMain::SlotHttp(int s) const
{
    const std::array<THTTP*, SlotCount> controls{HTTP1, HTTP2, HTTP3, HTTP4, HTTP5, HTTP6};
    return IsSlot(s) ? controls[s - 1] : nullptr;
}

QLineEdit* TFormMain::SlotEdit(int s) const
{
    const std::array<QLineEdit*, SlotCount> edits{EditHttp1, EditHttp2, EditHttp3, EditHttp4, EditHttp5, EditHttp6};
    return IsSlot(s) ? edits[s - 1] : nullptr;
}

bool TFormMain::FindFreeSlot(int& s)
{
    const int allowed = std::min(FormSetting->ScrollSpeed->value(), SlotCount);
    for (int slot = 1; slot <= allowed; ++slot) {
        if (FSlotFree[slot]) {
            s = slot;
            return true;
        }
    }
    return false;
}

void TFormMain::WakeNextSlot()
{
    int s = 0;
    if (!FindFreeSlot(s)) {
        STA->Panels(0)->SetText(QStringLiteral("No More Timer"));
        return;
    }
    FSlotState[s] = ssIdle;
    FSlotTicks[s] = 0;
    FSlotFree[s] = false;
    SetSlotTimer(s, SlotPeriod);
    STA->Panels(s)->SetText(QStringLiteral("START"));
    AddErrorLog("Timer Start.... (" + QByteArray::number(s) + ')');
}

void TFormMain::SetSlotTimer(int s, int interval)
{
    if (TTimer* timer = SlotTimer(s))
        timer->SetInterval(interval);
}

void TFormMain::TimerF1Timer(QObject*)
{
    TickSlot(1);
}

void TFormMain::TimerF2Timer(QObject*)
{
    TickSlot(2);
}

void TFormMain::TimerF3Timer(QObject*)
{
    TickSlot(3);
}

void TFormMain::TimerF4Timer(QObject*)
{
    TickSlot(4);
}

void TFormMain::TimerF5Timer(QObject*)
{
    TickSlot(5);
}

void TFormMain::TimerF6Timer(QObject*)
{
    TickSlot(6);
}

void TFormMain::TickSlot(int s)
{
    SetSlotTimer(s, 0);
    bool keep = false;
    bool stepped = false;
    Guarded([&] {
        keep = StepSlot(s);
        stepped = true;
    });
    if (keep) {
        SetSlotTimer(s, SlotPeriod);
        return;
    }
    // A step that ended in an error (shown in the standard error box) fails its line, so that
    // the slot is free again and the search can still end by itself.
    if (!stepped) {
        MarkSlotLine(s, TableMark, 2);
        FreeSlotPage(s);
    }
    STA->Panels(s)->SetText(QStringLiteral("----"));
    FSlotFree[s] = true;
    CheckAllSlotsIdle();
}

bool TFormMain::StepSlot(int s)
{
    switch (FSlotState[s]) {
    case ssIdle:
        if (!WithinLimits()) {
            FSlotState[s] = ssStopped;
            break;
        }
        FSlotState[s] = ssPicking;
        FSlotTicks[s] = 0;
        if (!PickSlotWork(s))
            FSlotState[s] = ssStopped;
        break;
    case ssLoading:
        ++FSlotTicks[s];
        if (CutOffPassed(FSlotTicks[s], FormSetting->EditUchikiri->text())) {
            CutOffSlot(s);
            FSlotState[s] = ssIdle;
            FSlotTicks[s] = 0;
        }
        break;
    case ssLoaded:
        if (FSlotIsImage[s])
            CheckDownloadedImage(s);
        else if (!ScanPageSlice(s, PageSliceBytes, PageSliceValues))
            break;
        MarkSlotLine(s, TableMark, 3);
        FSlotState[s] = ssIdle;
        break;
    case ssNoData:
        FSlotState[s] = ssIdle;
        MarkSlotLine(s, TableMark, 2);
        break;
    case ssStopped:
        return false;
    case ssPicking:
    default:
        break;
    }
    return true;
}

bool TFormMain::WithinLimits()
{
    const QString maxUrl = FormSetting->EditMaxURL->text();
    if (UrlLimitReached(FFoundCount, maxUrl)) {
        STB->Panels(0)->SetText(QStringLiteral("URL Max : ") + maxUrl);
        return false;
    }
    const QString maxImage = FormSetting->EditMaxImage->text();
    if (ImageLimitReached(FSavedImages, maxImage)) {
        STB->Panels(3)->SetText(QStringLiteral("Image Max : ") + maxImage);
        return false;
    }
    return true;
}

bool TFormMain::PickSlotWork(int s)
{
    QByteArray url;
    bool found = false;
    if (FormSetting->CheckFileSave->isChecked()) {
        found = PickNextImage(s, FSlotItem[s], url);
        if (found)
            FSlotIsImage[s] = true;
    }
    if (!found && FFollowLinks) {
        found = PickNextLink(s, FSlotItem[s], url);
        if (found)
            FSlotIsImage[s] = false;
    }
    if (!found) {
        FSlotState[s] = ssStopped;
        return true;
    }
    if (FSlotIsImage[s]) {
        FSlotFile[s] = SlotFileName(FormSetting->EditDirectory->text(), FSlotItem[s] + 1, url);
        STA->Panels(s)->SetText(QStringLiteral("IMAGE"));
    } else {
        STA->Panels(s)->SetText(QStringLiteral("TEXT"));
    }
    if (!IsFetchableUrl(url)) {
        AddErrorLog("Irigal URL : url");
        return false;
    }
    SetSlotUrl(s, url);
    StartSlotTransfer(s, SlotHttp(s));
    WakeNextSlot();
    return true;
}

// The picks read every line from the cursor on, each shown in STA panel 5 as it is read; only
// the last one read stays there, so only that one is shown.
bool TFormMain::PickNextImage(int s, int& index, QByteArray& url)
{
    const int count = ImageLink->Count();
    for (int i = FImageCursor; i < count; ++i) {
        QByteArray lineUrl;
        const int code = ReadImageLine(i, lineUrl);
        if (FSelectedOnly ? !ImageLink->Selected(i) : code != 0)
            continue;
        ShowReadLine(ImageLink->Strings(i));
        UpdateImageTable(i, TableMark, lineUrl, 1);
        FImageCursor = i;
        index = i;
        url = lineUrl;
        FSlotUrl[s] = lineUrl;
        return true;
    }
    if (FImageCursor < count)
        ShowReadLine(ImageLink->Strings(count - 1));
    return false;
}

bool TFormMain::PickNextLink(int s, int& index, QByteArray& url)
{
    const int count = MemoLink->Count();
    for (int i = FLinkCursor; i < count; ++i) {
        QByteArray lineUrl;
        if (ReadLinkLine(i, lineUrl) != 0 || GetUrlHost(lineUrl) != FStartHost)
            continue;
        ShowReadLine(MemoLink->Strings(i));
        UpdateLinkTable(i, TableMark, lineUrl, 1);
        FLinkCursor = i;
        index = i;
        url = lineUrl;
        AddLog("Found : " + lineUrl);
        STB->Panels(4)->SetText(CodePage::ToText(lineUrl));
        FSlotHost[s] = FStartHost;
        FSlotUrl[s] = lineUrl;
        return true;
    }
    if (FLinkCursor < count)
        ShowReadLine(MemoLink->Strings(count - 1));
    return false;
}

void TFormMain::SetSlotUrl(int s, const QByteArray& url)
{
    SlotEdit(s)->setText(CodePage::ToText(url));
}

void TFormMain::StartSlotTransfer(int s, THTTP* control)
{
    FSlotState[s] = ssLoading;
    FSlotTicks[s] = 0;
    if (control->Busy()) {
        control->Cancel();
        FreeSlotPage(s);
    }
    if (FSlotIsImage[s]) {
        control->DocOutput()->FileName = FSlotFile[s];
        control->DocOutput()->Further = 0;
    }
    // The URL box shows the URL as text; the request is made from its bytes, which that text
    // does not keep when they are no CP932 (a path in UTF-8, say).
    control->GetDoc(FSlotUrl[s]);
}

void TFormMain::HTTP1DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 1);
}

void TFormMain::HTTP2DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 2);
}

void TFormMain::HTTP3DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 3);
}

void TFormMain::HTTP4DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 4);
}

void TFormMain::HTTP5DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 5);
}

void TFormMain::HTTP6DocOutput(QObject*, TDocOutput* DocOutput)
{
    SlotDocOutput(DocOutput, 6);
}

void TFormMain::SlotDocOutput(TDocOutput* DocOutput, int s)
{
    STB->Panels(3)->SetText(QStringLiteral("Bytes: %1").arg(DocOutput->TotalBytes));
    switch (DocOutput->State) {
    case TDocOutput::icDocBegin:
        StopPageSourceFill();
        MemoSrc->clear();
        FreeSlotPage(s);
        FSlotBytes[s] = 0;
        break;
    case TDocOutput::icDocData: {
        const QByteArray data = DocOutput->GetData();
        FSlotBytes[s] += data.size();
        // The control writes an image into its file: its bytes are counted, not kept. A page
        // is kept only while its slot is awake, since only a step scans it.
        if (!FSlotIsImage[s] && SlotAwake(s) && !GatherPage(FSlotBuffer[s], data))
            CapSlotPage(s);
        break;
    }
    case TDocOutput::icDocEnd:
        // A body that did not come whole is no document: the end counts as one without data.
        if (FSlotBytes[s] == 0 || DocOutput->Incomplete) {
            FreeSlotPage(s);
            AddLog("  No Data");
            FSlotState[s] = ssNoData;
            return;
        }
        if (FSlotIsImage[s])
            ++FSavedImages;
        FSlotState[s] = ssLoaded;
        break;
    default:
        break;
    }
    update();
}

bool TFormMain::SlotAwake(int s) const
{
    return SlotTimer(s)->Interval() != 0;
}

void TFormMain::CapSlotPage(int s)
{
    CutOffPastBound(SlotHttp(s));
    FSlotState[s] = ssLoaded;
}

void TFormMain::CutOffPastBound(THTTP* control)
{
    AddErrorLog(CodePage::FromText(QStringLiteral("打ち切り(Size) : ")) + control->URL());
    control->Cancel();
}

void TFormMain::FreeSlotPage(int s)
{
    FSlotBuffer[s] = QByteArray();
    FSlotScanAt[s] = 0;
}

void TFormMain::FreeSlotPages()
{
    for (int s = 1; s <= SlotCount; ++s)
        FreeSlotPage(s);
}

void TFormMain::CutOffSlot(int s)
{
    THTTP* control = SlotHttp(s);
    const QByteArray url = control->URL();
    if (FSlotIsImage[s])
        UpdateImageTable(FSlotItem[s], TableMark, url, 2);
    else
        UpdateLinkTable(FSlotItem[s], TableMark, url, 2);
    control->Cancel();
    FreeSlotPage(s);
    AddErrorLog(CodePage::FromText(QStringLiteral("打ち切り(URL) : ")) + control->URL());
}

void TFormMain::MarkSlotLine(int s, int operation, int state)
{
    const QByteArray url = SlotHttp(s)->URL();
    if (FSlotIsImage[s])
        UpdateImageTable(FSlotItem[s], operation, url, state);
    else
        UpdateLinkTable(FSlotItem[s], operation, url, state);
}

void TFormMain::CheckAllSlotsIdle()
{
    for (int s = 1; s <= SlotCount; ++s) {
        if (SlotAwake(s) || SlotHttp(s)->State() != 0)
            return;
    }
    FreeSlotPages();
    STB->Panels(0)->SetText(QStringLiteral("All Timer End"));
    ShowElapsedSeconds();
    EndSearch();
}
