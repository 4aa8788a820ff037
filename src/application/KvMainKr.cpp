// The main window's start-up, its search target, the status bars, the diagnostic view, the
// help and exit commands and its end.
#include "KvMainKr.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "Guard.h"
#include "KvCommon.h"
#include "KvPlacement.h"
#include "TAnimate.h"
#include "THelp.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// The main window that other code reaches through this pointer, such as DeleteSelectedFiles
// through ListImage and STB; nullptr until it is assigned.
TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    BuildForm();
    BindHandlers();
    // FormCreate writes stored values into the combo boxes and check box, so it runs only after
    // BuildForm has made them and BindHandlers has wired them.
    Guarded([this] { FormCreate(this); });
}

TFormMain::~TFormMain()
{
    Guarded([this] { FormDestroy(this); });
}

void TFormMain::FormCreate(QObject*)
{
    // Every SettingsStore read lies between OpenSettingsStore and FreeSettingsStore.
    OpenSettingsStore();
    const QString window = QStringLiteral("Window");
    const QString setting = QStringLiteral("Setting");
    ReadPlacement(*this, QStringLiteral("fmDornel"));
    ComboDirectory->setEditText(SettingsStore->ReadString(window, QStringLiteral("fmDornel.Directory"), QString()));
    ComboURL->setEditText(SettingsStore->ReadString(window, QStringLiteral("fmDornel.URL"), QString()));
    // Only a stored 1 selects the Web target. A missing key reads as the default 7, so the first
    // run searches a directory.
    FWebTarget = SettingsStore->ReadInteger(setting, QStringLiteral("fmDornel.ToolBtWWW"), 7) == 1;
    // A missing key reads as 1, so automatic preview starts switched on.
    CheckAutoDisp->setChecked(SettingsStore->ReadInteger(setting, QStringLiteral("fmDornel.AutoDisp"), 1) == 1);
    FreeSettingsStore();
    // InitMainWindow runs after FWebTarget has been read because it ends in ApplySearchTarget,
    // which shows the URL or directory controls by that flag.
    InitMainWindow();
}

void TFormMain::InitMainWindow()
{
    FFollowLinks = true;
    FSelectedOnly = false;
    SetApplicationHelpFile(QCoreApplication::applicationFilePath() + QStringLiteral(".HLP"));
    PageControl1->setCurrentWidget(TabURL);
    PageControl1->setCurrentWidget(TabList);
    PageControl1->setTabVisible(PageControl1->indexOf(TabHTTP), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabLog), false);
    STA->setVisible(false);
    PanelSystem->setFixedHeight(4);
    PanelBottom->setFixedHeight(0);
    // The four state words, converted by CodePage::FromText into the code-page bytes that the
    // table lines are built from.
    FStatusWords = {CodePage::FromText(QStringLiteral("----")), CodePage::FromText(QStringLiteral("開始")),
                    CodePage::FromText(QStringLiteral("エラー")), CodePage::FromText(QStringLiteral("終了"))};
    try {
        Animate1->SetFileName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cool.avi")));
    } catch (...) {
        // A missing or unreadable animation only leaves it still.
    }
    // The results are cleared first, and the counters below are then set to zero for the new
    // session.
    MenuAllClearClick(nullptr);
    FFoundCount = 0;
    FListedCount = 0;
    // -1 marks an empty history: no URL has a position yet.
    FUrlHistoryPos = -1;
    // Deleting the old list first means a repeated InitMainWindow does not leave a second one
    // behind.
    delete FUrlHistory;
    FUrlHistory = new QStringList;
    ApplySearchTarget();
}

void TFormMain::ApplySearchTarget()
{
    // Only the directory target forces the list page; switching to the Web target leaves the
    // current page as it is.
    if (!FWebTarget)
        PageControl1->setCurrentWidget(TabList);
    ComboURL->setVisible(FWebTarget);
    ComboDirectory->setVisible(!FWebTarget);
    LabelTaishou->setText(FWebTarget ? QStringLiteral("　ＵＲＬ") : QStringLiteral("ﾃﾞｨﾚｸﾄﾘ"));
    BtWeb->setEnabled(FWebTarget);
    BtBack->setEnabled(FWebTarget);
    BtForward->setEnabled(FWebTarget);
    BtDirectory->setEnabled(!FWebTarget);
    // Each switch of target resets BtStop to the idle picture.
    SetRunningIndicator(false);
    ToolBtWWW->setChecked(FWebTarget);
    ToolBtHard->setChecked(!FWebTarget);
    MenuWWW->SetChecked(FWebTarget);
    MenuHard->SetChecked(!FWebTarget);
}

void TFormMain::ToolBtWWWClick(QObject*)
{
    // The two tool buttons mirror each other: a checked ToolBtWWW means the Web target, and a
    // checked ToolBtHard means its opposite (238).
    FWebTarget = ToolBtWWW->isChecked();
    ApplySearchTarget();
}

void TFormMain::ToolBtHardClick(QObject*)
{
    FWebTarget = !ToolBtHard->isChecked();
    ApplySearchTarget();
}

void TFormMain::MenuHardClick(QObject*)
{
    FWebTarget = MenuHard->Checked();
    ApplySearchTarget();
}

void TFormMain::MenuWWWClick(QObject*)
{
    FWebTarget = !MenuWWW->Checked();
    ApplySearchTarget();
}

void TFormMain::ClearStatus()
{
    // Panels 0 to 5 of both status bars are emptied, six in each.
    for (int i = 0; i <= 5; ++i) {
        STB->Panels(i)->SetText(QString());
        STA->Panels(i)->SetText(QString());
    }
    MemoLog->Clear();
    MemoError->Clear();
}

void TFormMain::Button3Click(QObject*)
{
    ShowSystemPages();
}

void TFormMain::ShowSystemPages()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabHTTP), true);
    PageControl1->setTabVisible(PageControl1->indexOf(TabLog), true);
    STA->setVisible(true);
}

void TFormMain::SetRunningIndicator(bool running)
{
    BtStop->SetImageIndex(running ? 8 : 9);
}

void TFormMain::PlayAnimation(bool active)
{
    // The animation only shows that something runs: a clip that cannot play leaves it still.
    try {
        Animate1->SetActive(active);
    } catch (const Exception&) {
    }
}

void TFormMain::Contents1Click(QObject*)
{
    // Uses the same ".HLP" path beside the executable that InitMainWindow registered as the help
    // file.
    RunHelpCommand(QStringLiteral("Winhelp ") + QCoreApplication::applicationFilePath() + QStringLiteral(".HLP"));
}

void TFormMain::K1Click(QObject*)
{
    // Opens the finder on the help file set in InitMainWindow.
    ShowHelpFinder(ApplicationHelpFile());
}

void TFormMain::Exit1Click(QObject*)
{
    close();
}

void TFormMain::ToolButton3Click(QObject*) {}
void TFormMain::ToolButton4Click(QObject*) {}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Settings are written before the close is accepted and Closed is emitted, which ends the
    // program.
    Guarded([this] { FormClose(this); });
    event->accept();
    emit Closed();
}

void TFormMain::FormClose(QObject*)
{
    OpenSettingsStore();
    const QString window = QStringLiteral("Window");
    const QString setting = QStringLiteral("Setting");
    WritePlacement(*this, QStringLiteral("fmDornel"));
    SettingsStore->WriteString(window, QStringLiteral("fmDornel.Directory"), ComboDirectory->currentText());
    SettingsStore->WriteString(window, QStringLiteral("fmDornel.URL"), ComboURL->currentText());
    // Writes 1 or 7, matching FormCreate's read, where only 1 counts as checked.
    SettingsStore->WriteInteger(setting, QStringLiteral("fmDornel.ToolBtWWW"), ToolBtWWW->isChecked() ? 1 : 7);
    SettingsStore->WriteInteger(setting, QStringLiteral("fmDornel.AutoDisp"), CheckAutoDisp->isChecked() ? 1 : 7);
    FreeSettingsStore();
}

void TFormMain::FormDestroy(QObject*)
{
    delete FUrlHistory;
    // Reset to nullptr so a later delete of FUrlHistory does nothing.
    FUrlHistory = nullptr;
}
