/*
 * Runs the install as a phase machine over shared globals. FormCreate writes and starts the
 * unpacking script, and ButtonJikkouClick arms Timer1. Each tick stops the timer, runs the step
 * for InstallPhase, and rearms the timer when another step follows. Phase 1 polls until this run's
 * marker exists and the support library opens, then moves the files and starts registration; phase
 * 2 writes the clean-up script and closes the window. Every script passes through the hidden memo
 * in WriteCommandFile, and CommandBuffer names the script written last.
 */
#include "StKelvra.h"

#include "CommandInterpreter.h"
#include "DialogService.h"
#include "FileCalls.h"
#include "Guard.h"
#include "StDirect.h"
#include "StScripts.h"
#include "SystemDirectory.h"
#include "TDirectoryListBox.h"
#include "TMemo.h"
#include "TTimer.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QUuid>

int InstallPhase = 0;
QString SourceDir;
QString InstallDir;
QString SetupBatch;
QString UnpackedMarker;
QString CleanupBatch;
QString CommandBuffer;
QString SystemDir;

TFormInstall* FormInstall = nullptr;

namespace {

const int PhaseInterval = 200;

// The directory part of a file's path without the "/" before the name; the root keeps its "/".
QString DirectoryOfFile(const QString& file)
{
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    // For "/opt/kit/Setup", slash is 8, giving "/opt/kit". For "/Setup", slash is 0, giving "/".
    // With no slash, lastIndexOf gives -1 and left(0) gives the empty text.
    return slash <= 0 ? file.left(slash + 1) : file.left(slash);
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

// This run's unpacking has ended well, and the support library it placed opens.
bool Unpacked()
{
    // The marker only shows the script reached its end. The library must also open for read and
    // write before phase 1 moves anything.
    return QFileInfo::exists(UnpackedMarker) && OpensForReadWrite(SourceDir + QLatin1Char('/') + SupportLibrary);
}

} // namespace

TFormInstall::TFormInstall(const QString& programFile, int waitMilliseconds, QWidget* parent)
    : QWidget(parent), FProgramFile(programFile), FWaitMilliseconds(waitMilliseconds)
{
    // Each installer starts from nothing, as a new process would.
    InstallPhase = 0;
    // The globals outlive any one window, so a second installer in the same process would
    // otherwise inherit the paths and phase of the first.
    for (QString* text : {&SourceDir, &InstallDir, &SetupBatch, &UnpackedMarker, &CleanupBatch, &CommandBuffer, &SystemDir})
        text->clear();
    BuildForm();
    BindHandlers();
    Guarded([this] { FormCreate(this); });
}

void TFormInstall::FormCreate(QObject*)
{
    SetCaption(LabelMsg, QStringLiteral("セットアップ準備中...しばらくお待ちください"));
    SetCaption(LabelDir, QString());
    SourceDir = DirectoryOfFile(FProgramFile);
    SetupBatch = SourceDir + QLatin1Char('/') + SetupBatchName;
    EditDirectory->setText(SourceDir);
    // A fresh 128-bit token per run makes the marker name unique, so a marker left by an earlier
    // run never satisfies Unpacked().
    const QString markerName = UnpackedMarkerName(QUuid::createUuid().toString(QUuid::Id128));
    UnpackedMarker = SourceDir + QLatin1Char('/') + markerName;
    WriteCommandFile(UnpackingLines(markerName), SetupBatch);
    CommandBuffer = SetupBatch;
    // The unpacking is started without waiting. Phase 1 later polls for the marker instead of
    // knowing when the unpacking ends.
    StartHidden(CommandBuffer, SourceDir);
    // The unpacking gets a head start; the window is not shown yet.
    QThread::msleep(FWaitMilliseconds);
    SetCaption(LabelMsg, QStringLiteral("セットアップ準備完了"));
    SetCaption(LabelDir, QStringLiteral("インストールするディレクトリを指定してください"));
    // Reset again here, so the first tick after the run button always takes phase 0.
    InstallPhase = 0;
}

void TFormInstall::ButtonJikkouClick(QObject*)
{
    // An empty box stops here, before the timer is armed. Phase 1 reads the box again and keeps
    // this value only if the box has since been emptied.
    InstallDir = EditDirectory->text();
    if (InstallDir.isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("ディレクトリを指定してください"));
        return;
    }
    Timer1->SetInterval(PhaseInterval);
    SetCaption(LabelMsg, QStringLiteral("セットアップ開始........."));
}

void TFormInstall::Timer1Timer(QObject*)
{
    // Stopped first, so a step that does not rearm the timer ends the clock. Phase 2 and any
    // unknown phase end it this way.
    Timer1->SetInterval(0);
    switch (InstallPhase) {
    case 0:
        BeginCopyPhase();
        break;
    case 1:
        // Waited for without end: an unpacking that failed never makes its marker.
        if (!Unpacked()) {
            Timer1->SetInterval(PhaseInterval);
            return;
        }
        // Removed before the move, so the marker does not stay beside the installer once it has
        // been acted on.
        QFile::remove(UnpackedMarker);
        MoveFilesAndRegister();
        break;
    case 2:
        FinishInstall();
        break;
    default:
        break;
    }
}

void TFormInstall::BeginCopyPhase()
{
    // SystemDirectory() also creates the directory, so the moves in phase 1 have a target.
    SystemDir = SystemDirectory();
    SetCaption(LabelStatus, QStringLiteral("Begin ") + SystemDir);
    InstallPhase = 1;
    Timer1->SetInterval(PhaseInterval);
    SetCaption(LabelMsg, QStringLiteral("ファイルコピー中....."));
}

void TFormInstall::MoveFilesAndRegister()
{
    // The directory as it reads now counts; emptied since the run button, the program files go
    // where the run button was pressed for, not into the root directory.
    if (!EditDirectory->text().isEmpty())
        InstallDir = EditDirectory->text();
    // System files go to SystemDir, program files to InstallDir. The result of each move is not
    // examined.
    for (const QString& name : SystemFiles())
        MoveFile(SourceDir + QLatin1Char('/') + name, SystemDir + QLatin1Char('/') + name);
    for (const QString& name : ProgramFiles())
        MoveFile(SourceDir + QLatin1Char('/') + name, InstallDir + QLatin1Char('/') + name);
    // SetupBatch is overwritten with the registration lines. The unpacking script that filled it
    // has already run to its final touch, as the marker showed.
    WriteCommandFile(RegistrationLines(SystemDir), SetupBatch);
    CommandBuffer = SetupBatch;
    StartHidden(CommandBuffer, SourceDir);
    InstallPhase = 2;
    SetCaption(LabelStatus, QStringLiteral("ModeRegist ") + SystemDir);
    SetCaption(LabelMsg, QStringLiteral("ActiveX 登録中....."));
    Timer1->SetInterval(PhaseInterval);
}

void TFormInstall::FinishInstall()
{
    Timer1->SetInterval(0);
    SetCaption(LabelMsg, QStringLiteral("セットアップ完了.  終了処理中... "));
    Dialogs().ShowMessage(QStringLiteral("セットアップ完了 : "));
    CleanupBatch = SourceDir + QLatin1Char('/') + CleanupBatchName;
    WriteCommandFile(CleanupLines(SourceDir), CleanupBatch);
    // Written for the user to run; the installer does not start it.
    CommandBuffer = CleanupBatch;
    // The same pause as after the unpacking. close() then reaches closeEvent, which stops the
    // timer and emits Closed.
    QThread::msleep(FWaitMilliseconds);
    close();
}

void TFormInstall::Button1Click(QObject*)
{
    // Only mrOk takes the chooser's directory; a cancel leaves the box as it was.
    if (FormDirectory->ShowModal() == mrOk)
        EditDirectory->setText(FormDirectory->DirBox->Directory());
}

void TFormInstall::Button2Click(QObject*)
{
    // Creates whatever the box holds at the moment of the click and reports the outcome on the
    // message line.
    SetCaption(LabelMsg, CreateDirectory(EditDirectory->text()) ? QStringLiteral("ディレクトリ作成完了")
                                                                  : QStringLiteral("ディレクトリ作成失敗"));
}

void TFormInstall::Button3Click(QObject*)
{
    close();
}

void TFormInstall::closeEvent(QCloseEvent* event)
{
    // The cancel button, FinishInstall and the close box all end here. The clock is stopped before
    // Closed is emitted, so no tick runs after the installer ends.
    Timer1->SetInterval(0);
    event->accept();
    emit Closed();
}

void TFormInstall::WriteCommandFile(const QStringList& lines, const QString& fileName)
{
    // Cleared first, so the saved file holds only these lines and none from the previous script.
    MemoCommand->Clear();
    for (const QString& line : lines)
        MemoCommand->Add(line);
    MemoCommand->SaveToFile(fileName);
}
