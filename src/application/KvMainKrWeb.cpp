// The Web view and the single-document channel: showing the URL box's address in the HTML viewer
// (or, while a proxy is in use, fetching its source through HTTP0 into MemoSrc), the history of
// the addresses the viewer requests with Back and Forward, the bookmarks, the viewer's retrieval
// driving the running indicator, and the channel's fetch and events, pictures included.
#include "KvMainKr.h"

#include "CodePage.h"
#include "KvCommon.h"
#include "KvLineBreak.h"
#include "KvSettin.h"
#include "KvSlot.h"
#include "THTML.h"
#include "THTTP.h"
#include "TKeyDown.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

const QString TFormMain::SupportBoardUrl = QStringLiteral("http://www.ulvane.example/kelvra/board/");

void TFormMain::BtWebClick(QObject*)
{
    FRecordHistory = true;
    Navigate();
}

void TFormMain::WebW1Click(QObject*)
{
    BtWebClick(nullptr);
}

void TFormMain::ComboURLKeyDown(QObject*, quint16 Key, Qt::KeyboardModifiers)
{
    if (Key != VK_RETURN)
        return;
    FRecordHistory = true;
    Navigate();
}

void TFormMain::Navigate()
{
    if (ProxyInUse) {
        FSlotIsImage[0] = false;
        EditHttpURL->setText(ComboURL->currentText());
        FetchSingleDocument();
    } else {
        RequestPage();
    }
}

void TFormMain::RequestPage()
{
    AddLog("FindAddress : " + CodePage::FromText(ComboURL->currentText()));
    HTML1->RequestDoc(ComboURL->currentText());
    PageControl1->setCurrentWidget(TabWeb);
}

void TFormMain::HTML1DoRequestDoc(QObject*, const QString& URL, bool&)
{
    if (ProxyInUse)
        return;
    const QString url = CodePage::ToText(NormalizeUrl(CodePage::FromText(URL)));
    QStringList& history = *FUrlHistory;
    qsizetype known = -1;
    for (qsizetype i = 0; i < history.size() && known < 0; ++i) {
        if (history[i].compare(url, Qt::CaseInsensitive) == 0)
            known = i;
    }
    if (known >= 0) {
        FUrlHistoryPos = int(known);
    } else {
        if (FUrlHistoryPos >= 0 && FUrlHistoryPos < history.size() - 1)
            history.erase(history.begin() + FUrlHistoryPos + 1, history.end());
        history.append(url);
        FUrlHistoryPos = int(history.size() - 1);
    }
    BtForward->setEnabled(FUrlHistoryPos < history.size() - 1);
    BtBack->setEnabled(FUrlHistoryPos > 0);
    AddRecentEntry(*ComboURL, url);
    ComboURL->setEditText(url);
    STB->Panels(4)->SetText(url);
}

void TFormMain::BtBackClick(QObject*)
{
    if (FUrlHistoryPos <= 0)
        return;
    ComboURL->setEditText(FUrlHistory->at(FUrlHistoryPos - 1));
    Navigate();
}

void TFormMain::BtForwardClick(QObject*)
{
    if (FUrlHistoryPos >= FUrlHistory->size() - 1)
        return;
    ComboURL->setEditText(FUrlHistory->at(FUrlHistoryPos + 1));
    Navigate();
}

void TFormMain::N2Click(QObject*)
{
    BtBackClick(nullptr);
}

void TFormMain::H1Click(QObject*)
{
    ComboURL->setEditText(FormSetting->EditStartURL->text());
}

void TFormMain::S4Click(QObject* Sender)
{
    ComboURL->setEditText(SupportBoardUrl);
    BtWebClick(Sender);
}

void TFormMain::HTML1BeginRetrieval(QObject*)
{
    SetRunningIndicator(true);
    PlayAnimation(true);
}

void TFormMain::HTML1EndRetrieval(QObject*)
{
    SetRunningIndicator(false);
    PlayAnimation(false);
}

void TFormMain::FetchSingleDocument()
{
    const QString url = EditHttpURL->text();
    if (url.isEmpty())
        return;
    FSlotUrl[0] = CodePage::FromText(url);
    if (HTTP0->Busy())
        HTTP0->Cancel();
    if (FSlotIsImage[0]) {
        HTTP0->DocOutput()->FileName = FSlotFile[0];
        HTTP0->DocOutput()->Further = 0;
        STB->Panels(0)->SetText(QStringLiteral("イメージ転送中"));
    }
    HTTP0->GetDoc(FSlotUrl[0]);
    STB->Panels(4)->SetText(CodePage::ToText(NormalizeUrl(FSlotUrl[0])));
}

void TFormMain::HTTP0DocOutput(QObject*, TDocOutput* DocOutput)
{
    STB->Panels(5)->SetText(QStringLiteral("Bytes: %1").arg(DocOutput->TotalBytes));
    switch (DocOutput->State) {
    case TDocOutput::icDocBegin:
        StopPageSourceFill();
        MemoSrc->clear();
        FPageSource = QByteArray();
        FPageBytes = 0;
        break;
    case TDocOutput::icDocData: {
        const QByteArray data = DocOutput->GetData();
        FPageBytes += data.size();
        // The control writes a picture into its file: its bytes are counted, not kept. A page
        // past the bound is cut off there and shown as far as it was kept.
        if (!FSlotIsImage[0] && !GatherPage(FPageSource, data)) {
            CutOffPastBound(HTTP0);
            ShowPageSource();
        }
        break;
    }
    case TDocOutput::icDocEnd:
        // A body that did not come whole is no document: the end counts as one without data.
        if (FPageBytes == 0 || DocOutput->Incomplete) {
            FPageSource = QByteArray();
            AddLog("  No Data");
            EndSearch();
            return;
        }
        if (FSlotIsImage[0])
            StartImageTimer();
        else
            ShowPageSource();
        break;
    default:
        break;
    }
    update();
}

void TFormMain::ShowPageSource()
{
    StartPageSourceFill();
    EndSearch();
}

void TFormMain::StartImageTimer()
{
    TimerGazou->SetInterval(200);
}

void TFormMain::StartPageSourceFill()
{
    MemoSrc->clear();
    FSourceFillAt = 0;
    FillPageSourceSlice();
    if (FSourceFillAt >= 0)
        FSourceFill->start(0);
}

void TFormMain::FillPageSourceSlice()
{
    if (FSourceFillAt < 0)
        return;
    const qsizetype end = LineSliceEnd(FPageSource, FSourceFillAt, PageSourceSlice);
    const QByteArrayView slice = QByteArrayView(FPageSource).sliced(FSourceFillAt, end - FSourceFillAt);
    const QString text = CodePage::ToText(CrLfLineBreaks(slice));
    // The slices are no steps the user could undo.
    QTextDocument* document = MemoSrc->document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    document->setUndoRedoEnabled(true);
    if (end == FPageSource.size())
        StopPageSourceFill();
    else
        FSourceFillAt = end;
}

// Whether the source box holds the whole page now or its fill was cut short, the buffer is not
// needed any more. A buffer that no fill reads (the channel's page still coming in) stays.
void TFormMain::StopPageSourceFill()
{
    if (FSourceFillAt >= 0)
        FPageSource = QByteArray();
    FSourceFillAt = -1;
    FSourceFill->stop();
}
