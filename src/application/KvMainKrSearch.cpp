// The search control: the search and collect commands with their checks, the start of a search,
// the one-shot start event that goes on to the Web start or the disk walk, the keep-or-clear
// choice for earlier results, the search end with the elapsed seconds, and the stop button.
#include "KvMainKr.h"

#include "CodePage.h"
#include "DialogService.h"
#include "KvElapsed.h"
#include "KvSettin.h"
#include "KvTag.h"
#include "TListBox.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"
#include "TTimer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

void TFormMain::BtTansakuClick(QObject*)
{
    if (FWebTarget && ComboURL->currentText().isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("対象ＵＲＬを指定してください"));
        return;
    }
    if (!FWebTarget && ComboDirectory->currentText().isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("対象ディレクトリを指定してください"));
        return;
    }
    BeginSearch();
    FFollowLinks = true;
    TimerTansaku->SetInterval(10);
}

void TFormMain::J1Click(QObject*)
{
    BtTansakuClick(nullptr);
}

void TFormMain::BtSelectClick(QObject*)
{
    StartCollect();
}

void TFormMain::T4Click(QObject*)
{
    BtSelectClick(nullptr);
}

void TFormMain::StartCollect()
{
    if (ImageLink->Count() == 0) {
        Dialogs().ShowMessage(QStringLiteral("画像のURLがありません"));
        return;
    }
    if (!FormSetting->CheckFileSave->isChecked()) {
        Dialogs().ShowMessage(QStringLiteral("画像を保存するディレクトリを指定してください"));
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabGazou);
        FormSetting->raise();
        FormSetting->activateWindow();
        return;
    }
    FSelectedOnly = true;
    FFollowLinks = false;
    FImageCursor = 0;
    BeginSearch();
    STB->Panels(0)->SetText(QStringLiteral("画像収集開始.."));
    TimerTansaku->SetInterval(10);
}

void TFormMain::BeginSearch()
{
    ClearStatus();
    SetRunningIndicator(true);
    FStartTime = TimeOfDay();
    for (int slot = 1; slot <= SlotCount; ++slot)
        FSlotFree[slot] = true;
    PlayAnimation(true);
}

void TFormMain::TimerTansakuTimer(QObject*)
{
    TimerTansaku->SetInterval(0);
    STB->Panels(0)->SetText(QStringLiteral("探索開始..."));
    SetRunningIndicator(true);
    PageControl1->setCurrentWidget(TabList);
    if (FWebTarget) {
        StartWebSearch();
        return;
    }
    // The walk runs to its end here; an error it raises leaves the search marked as running.
    RunDiskSearch();
    SetRunningIndicator(false);
    PlayAnimation(false);
}

void TFormMain::StartWebSearch()
{
    ResetWebResults();
    const QByteArray url = CodePage::FromText(ComboURL->currentText());
    FStartHost = GetUrlHost(url);
    EditHttpURL->setText(ComboURL->currentText());
    UpdateLinkTable(0, 1, url, 0);
    WakeNextSlot();
}

void TFormMain::ResetWebResults()
{
    FFoundCount = 0;
    FListedCount = 0;
    if (FormSetting->RadioKekkaWWW->ItemIndex() != 0) {
        ListImage->Clear();
        FLinkCursor = 0;
        FImageCursor = 0;
        FSavedImages = 0;
        ClearTables();
    } else {
        ListImage->ClearSelection();
    }
}

void TFormMain::EndSearch()
{
    SetRunningIndicator(false);
    STB->Panels(0)->SetText(QStringLiteral("探索終了"));
    FFollowLinks = true;
    FSelectedOnly = false;
    ShowElapsedSeconds();
    PlayAnimation(false);
}

void TFormMain::ShowElapsedSeconds()
{
    STB->Panels(5)->SetText(QString::number(ElapsedSeconds(FStartTime, TimeOfDay())) + QStringLiteral(" 秒"));
}

void TFormMain::BtStopClick(QObject*)
{
    for (TTimer* timer : {TimerF1, TimerF2, TimerF3, TimerF4, TimerF5, TimerF6})
        timer->SetInterval(0);
    // No step follows, so no page kept so far would be scanned.
    FreeSlotPages();
    EndSearch();
    STB->Panels(0)->SetText(QStringLiteral("探索中止"));
}

void TFormMain::S2Click(QObject*)
{
    BtStopClick(nullptr);
}
