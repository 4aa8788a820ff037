// The installer through its real window: the build's distribution copied into a directory of
// its own, unpacked by the real lhasa, the files moved into a temporary system directory
// (XDG_DATA_HOME) and install directory, the controls registered by the real registration tool.
#include "ControlRegistry.h"
#include "DialogDouble.h"
#include "StDirect.h"
#include "StKelvra.h"
#include "StScripts.h"
#include "TDirectoryListBox.h"
#include "TMemo.h"
#include "TTimer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// An installation runs the real archiver on the real archive and the registration tool on
// the modules, which opens the web engine's libraries: generous, as the machine is shared.
const int Long = 30000;

const QString Prompt = QStringLiteral("インストールするディレクトリを指定してください");
const QString Preparing = QStringLiteral("セットアップ準備中...しばらくお待ちください");

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The files a user downloaded into a directory of its own, with a system directory, an install
// directory and the process's current directory beside it, all below one directory named name.
class Download {
public:
    explicit Download(const QString& name = QStringLiteral("plain"), bool withArchive = true)
        : FRoot(QDir::homePath() + QStringLiteral("/setup-XXXXXX"))
    {
        const QString top = FRoot.filePath(name);
        Source = top + QStringLiteral("/download");
        DataHome = top + QStringLiteral("/data");
        Install = top + QStringLiteral("/install");
        Elsewhere = top + QStringLiteral("/elsewhere");
        for (const QString& directory : {Source, DataHome, Install, Elsewhere})
            QDir().mkpath(directory);
        for (const QString& file : {QStringLiteral("Setup"), QStringLiteral("kvregsvr"), QStringLiteral("Readme.txt")})
            QFile::copy(QStringLiteral(KELVRA_DIST_DIR "/") + file, Source + QLatin1Char('/') + file);
        if (withArchive)
            AddArchive();
        qputenv("XDG_DATA_HOME", QFile::encodeName(DataHome));
    }

    // The real archive beside the installer, in place of one there.
    void AddArchive() const
    {
        QFile::remove(InSource(ArchiveName));
        QFile::copy(QStringLiteral(KELVRA_DIST_DIR "/") + ArchiveName, InSource(ArchiveName));
    }
    // The real archive's first 64 KiB: lhasa unpacks part of the program file, then fails.
    void AddArchiveCutShort() const
    {
        QFile archive(InSource(ArchiveName));
        if (archive.open(QIODevice::WriteOnly))
            archive.write(Read(QStringLiteral(KELVRA_DIST_DIR "/") + ArchiveName).left(65536));
    }
    QString Root() const { return FRoot.path(); }
    QString Program() const { return Source + QStringLiteral("/Setup"); }
    QString SystemDir() const { return DataHome + QStringLiteral("/Ulvane/System"); }
    QString InSource(const QString& name) const { return Source + QLatin1Char('/') + name; }

    QString Source;
    QString DataHome;
    QString Install;
    QString Elsewhere;

private:
    QTemporaryDir FRoot;
};

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Waits until the unpacking has run to its last line, which makes this run's marker.
void WaitUntilUnpacked()
{
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(UnpackedMarker), Long);
}

// Waits until the registration command file has run to its last line.
void WaitUntilRegistered(const Download& download)
{
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(download.InSource(QStringLiteral("nreg.dll"))), Long);
}

// Runs a command file the installer wrote, in the installer's directory as the installer does.
void RunCommandFile(const Download& download, const QString& file)
{
    QProcess shell;
    shell.setWorkingDirectory(download.Source);
    shell.start(QStringLiteral("/bin/sh"), {file});
    QVERIFY(shell.waitForFinished(Long));
    QCOMPARE(shell.exitCode(), 0);
}

// Unpacks the archive put in late, by the unpacking command file the installer wrote.
void UnpackLate(const Download& download)
{
    download.AddArchive();
    RunCommandFile(download, SetupBatch);
}

// Every file named x below directory, or in it.
QStringList FilesNamedX(const QString& directory)
{
    QStringList found;
    QDirIterator files(directory, {QStringLiteral("x")}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

} // namespace

class TestSetup : public QObject {
    Q_OBJECT

    QString FStartDir;
    std::unique_ptr<DialogDouble> FDialogs;

    // The installer in the downloaded directory, its start run (the waits shortened) and shown.
    std::unique_ptr<TFormInstall> Start(const Download& download, const QString& programFile = QString())
    {
        auto form = std::make_unique<TFormInstall>(programFile.isEmpty() ? download.Program() : programFile, 0);
        form->show();
        return form;
    }

    // Types the directory, presses the run button and waits until the installer has ended.
    void Run(TFormInstall* form, const QString& directory)
    {
        QSignalSpy closed(form, &TFormInstall::Closed);
        form->EditDirectory->setText(directory);
        Click(form->ButtonJikkou);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Long);
    }

private slots:
    void initTestCase()
    {
        FStartDir = QDir::currentPath();
        FormDirectory = new TFormDirectory;
    }

    void cleanupTestCase()
    {
        delete FormDirectory;
        FormDirectory = nullptr;
    }

    void init()
    {
        FDialogs = std::make_unique<DialogDouble>();
    }

    void cleanup()
    {
        FDialogs.reset();
        QDir::setCurrent(FStartDir);
    }

    void designedWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("Label1") << "Label1" << "ケルヴラ  インストーラー" << QPoint(40, 28);
        QTest::newRow("Label2") << "Label2" << "Ver  1.00" << QPoint(220, 72);
        QTest::newRow("LabelDir") << "LabelDir" << Prompt << QPoint(40, 124);
        QTest::newRow("Button2") << "Button2" << "ﾃﾞｨﾚｸﾄﾘ作成" << QPoint(296, 112);
        QTest::newRow("Button1") << "Button1" << "設定(&S)" << QPoint(296, 148);
        QTest::newRow("Button3") << "Button3" << "ｷｬﾝｾﾙ(&C)" << QPoint(84, 188);
        QTest::newRow("ButtonJikkou") << "ButtonJikkou" << "実行(&G)" << QPoint(208, 188);
        QTest::newRow("LabelMsg") << "LabelMsg" << "セットアップ準備完了" << QPoint(40, 228);
    }

    void designedWindow()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QPoint, place);
        const Download download(QStringLiteral("design"), false);
        const auto form = Start(download);
        QCOMPARE(form->windowTitle(), QStringLiteral("ケルヴラ  Ver 1.00   セットアップ"));
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), place);
        QVERIFY(control->isVisible());
        const auto* button = qobject_cast<QPushButton*>(control);
        QCOMPARE(button ? button->text() : qobject_cast<QLabel*>(control)->text(), caption);
        if (button)
            QCOMPARE(button->size(), QSize(75, 25));
        QCOMPARE(form->EditDirectory->geometry(), QRect(40, 152, 245, 20));
        QCOMPARE(form->Label1->font().pixelSize(), 19);
        QVERIFY(!form->LabelStatus->isVisible());
        QVERIFY(!form->MemoCommand->isVisible());
        QCOMPARE(form->Image1->geometry(), QRect(80, 60, 32, 32));
    }

    void designedChooser()
    {
        QCOMPARE(FormDirectory->windowTitle(), QStringLiteral("ディレクトリ選択"));
        QCOMPARE(FormDirectory->minimumSize(), QSize(266, 193));
        QCOMPARE(FormDirectory->maximumSize(), QSize(266, 193));
        QCOMPARE(FormDirectory->DirBox->geometry(), QRect(4, 8, 253, 145));
        QCOMPARE(FormDirectory->Button1->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(FormDirectory->Button1->geometry(), QRect(44, 164, 75, 25));
        QCOMPARE(FormDirectory->Button2->text(), QStringLiteral("閉じる(&C)"));
        QCOMPARE(FormDirectory->Button2->geometry(), QRect(148, 164, 75, 25));
    }

    // The start writes the unpacking command file and starts it in the installer's directory,
    // wherever the installer was started from; every file of both lists comes out beside it.
    void start()
    {
        const Download download;
        QDir::setCurrent(download.Elsewhere);
        const auto form = Start(download);
        QCOMPARE(SourceDir, download.Source);
        QCOMPARE(SetupBatch, download.InSource(QStringLiteral("temp.sh")));
        QCOMPARE(CommandBuffer, SetupBatch);
        QCOMPARE(form->EditDirectory->text(), download.Source);
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("セットアップ準備完了"));
        QCOMPARE(form->LabelDir->text(), Prompt);
        QCOMPARE(InstallPhase, 0);
        QVERIFY(!form->Timer1->Running());
        const QByteArray script = Read(SetupBatch);
        QVERIFY(script.startsWith("set -e\nlhasa "));
        QVERIFY(script.endsWith("\n"));
        QVERIFY(!script.contains('\r'));

        WaitUntilUnpacked();
        for (const QString& name : ProgramFiles() + SystemFiles())
            QVERIFY2(QFileInfo(download.InSource(name)).isFile(), qPrintable(name));
        QVERIFY(!QFileInfo::exists(download.InSource(QStringLiteral(".Setup.unpack"))));
        QVERIFY(QFileInfo(download.InSource(QStringLiteral("Kelvra"))).isExecutable());
        QCOMPARE(QDir(download.Elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // A whole installation, in directories whose names a shell would misread, longer than the
    // old fixed buffers, or ending in "/".
    void install_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("trailingSlash");
        QTest::newRow("plain") << "plain" << false;
        QTest::newRow("blank, quote, dollar, semicolon") << "a b'$(touch x);c" << false;
        QTest::newRow("double quote, backquote, percent") << "d\"`touch x`%1e" << false;
        QTest::newRow("longer than 100 characters") << QString(120, QLatin1Char('n')) << false;
        QTest::newRow("directories ending in /") << "slash" << true;
    }

    void install()
    {
        QFETCH(QString, name);
        QFETCH(bool, trailingSlash);
        const Download download(name);
        QDir::setCurrent(download.Elsewhere);
        const QString slash = trailingSlash ? QStringLiteral("/") : QString();
        const auto form = Start(download, download.Source + slash + QStringLiteral("/Setup"));
        QCOMPARE(SourceDir, download.Source + slash);
        QCOMPARE(SetupBatch, download.Source + slash + QStringLiteral("/temp.sh"));

        Run(form.get(), download.Install + slash);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("セットアップ完了 : ")});
        QCOMPARE(FDialogs->Errors, QStringList());
        QCOMPARE(SystemDir, download.SystemDir());
        QCOMPARE(form->LabelStatus->text(), QStringLiteral("ModeRegist ") + download.SystemDir());
        for (const QString& file : ProgramFiles()) {
            QVERIFY2(QFileInfo(download.Install + QLatin1Char('/') + file).isFile(), qPrintable(file));
            QVERIFY2(!QFileInfo::exists(download.InSource(file)), qPrintable(file));
        }
        for (const QString& file : SystemFiles()) {
            QVERIFY2(QFileInfo(download.SystemDir() + QLatin1Char('/') + file).isFile(), qPrintable(file));
            QVERIFY2(!QFileInfo::exists(download.InSource(file)), qPrintable(file));
        }
        // Under the names the program opens: its own path with ".HLP", and "cool.avi".
        QVERIFY(QFileInfo::exists(download.Install + QStringLiteral("/Kelvra.HLP")));
        QVERIFY(QFileInfo::exists(download.Install + QStringLiteral("/cool.avi")));
        QVERIFY(QFileInfo(download.Install + QStringLiteral("/Kelvra")).isExecutable());

        WaitUntilRegistered(download);
        QCOMPARE(RegisteredModulePath(QStringLiteral("HTTPCT.HTTP")), download.SystemDir() + QStringLiteral("/httpct.so"));
        QCOMPARE(RegisteredModulePath(QStringLiteral("HTML.HTML")), download.SystemDir() + QStringLiteral("/html.so"));

        // The clean-up is written, not run; run by the user, it removes the installer's files.
        QCOMPARE(CleanupBatch, download.Source + slash + QStringLiteral("/tmp.sh"));
        QCOMPARE(CommandBuffer, CleanupBatch);
        QVERIFY(QFileInfo::exists(download.InSource(ArchiveName)));
        RunCommandFile(download, CleanupBatch);
        QCOMPARE(QDir(download.Source).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("nreg.dll"), QStringLiteral("tmp.sh")}));

        QCOMPARE(FilesNamedX(download.Root()), QStringList());
        QCOMPARE(FilesNamedX(FStartDir), QStringList());
    }

    // A control already in the system directory stays as it is, its unpacked copy stays beside
    // the installer, and the registration names the one in the system directory.
    void controlAlreadyInSystemDirectory()
    {
        const Download download;
        QDir().mkpath(download.SystemDir());
        const QString placed = download.SystemDir() + QStringLiteral("/httpct.so");
        QVERIFY(QFile::copy(QStringLiteral(KELVRA_BIN_DIR "/httpct.so"), placed));
        {
            QFile file(placed);
            QVERIFY(file.open(QIODevice::Append));
            file.write("placed before");
        }
        const auto form = Start(download);
        Run(form.get(), download.Install);
        QVERIFY(Read(placed).endsWith("placed before"));
        QVERIFY(QFileInfo::exists(download.InSource(QStringLiteral("httpct.so"))));
        QVERIFY(!Read(download.InSource(QStringLiteral("httpct.so"))).endsWith("placed before"));
        QVERIFY(QFileInfo::exists(download.SystemDir() + QStringLiteral("/html.so")));
        QVERIFY(QFileInfo::exists(download.Install + QStringLiteral("/Kelvra")));
        WaitUntilRegistered(download);
        QCOMPARE(RegisteredModulePath(QStringLiteral("HTTPCT.HTTP")), placed);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("セットアップ完了 : ")});
    }

    // The install directory is read again at the move: a change counts; emptied, the files go
    // where the run button was pressed for, not into the root directory.
    void directoryChangedAfterRun_data()
    {
        QTest::addColumn<bool>("emptied");
        QTest::newRow("changed") << false;
        QTest::newRow("emptied") << true;
    }

    void directoryChangedAfterRun()
    {
        QFETCH(bool, emptied);
        const Download download(QStringLiteral("changed"), false);
        const QString other = download.Install + QStringLiteral("-other");
        QVERIFY(QDir().mkpath(other));
        const auto form = Start(download);
        QSignalSpy closed(form.get(), &TFormInstall::Closed);
        form->EditDirectory->setText(download.Install);
        Click(form->ButtonJikkou);
        QTRY_COMPARE(InstallPhase, 1);
        form->EditDirectory->setText(emptied ? QString() : other);
        UnpackLate(download);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Long);
        const QString expected = emptied ? download.Install : other;
        for (const QString& file : ProgramFiles())
            QVERIFY2(QFileInfo::exists(expected + QLatin1Char('/') + file), qPrintable(file));
        QCOMPARE(InstallDir, expected);
        WaitUntilRegistered(download);
    }

    // Files an earlier run left beside the installer do not count: phase 1 waits for this run's
    // unpacking, however late it comes, and an unpacking that fails is waited for without end.
    void leftoverBesideInstaller_data()
    {
        QTest::addColumn<bool>("cancelledRun");
        QTest::addColumn<bool>("archiveCutShort");
        QTest::newRow("an earlier install's library, no archive") << false << false;
        QTest::newRow("an earlier install's library, an archive cut short") << false << true;
        QTest::newRow("a cancelled run's files, no archive") << true << false;
    }

    void leftoverBesideInstaller()
    {
        QFETCH(bool, cancelledRun);
        QFETCH(bool, archiveCutShort);
        const Download download(QStringLiteral("leftover"), cancelledRun);
        const QString leftover = download.InSource(SupportLibrary);
        if (cancelledRun) {
            // An earlier run unpacked everything and was cancelled before its run button.
            const auto earlier = Start(download);
            WaitUntilUnpacked();
            Click(earlier->Button3);
            QVERIFY(QFile::remove(download.InSource(ArchiveName)));
        } else {
            // An earlier install found the library in its system directory, so it stayed here.
            QVERIFY(QFile::copy(QStringLiteral(KELVRA_BIN_DIR "/") + SupportLibrary, leftover));
        }
        {
            QFile file(leftover);
            QVERIFY(file.open(QIODevice::Append));
            file.write("left before");
        }
        if (archiveCutShort)
            download.AddArchiveCutShort();
        const auto form = Start(download);
        QSignalSpy closed(form.get(), &TFormInstall::Closed);
        form->EditDirectory->setText(download.Install);
        Click(form->ButtonJikkou);
        QTRY_COMPARE(InstallPhase, 1);
        QTest::qWait(1000);
        QCOMPARE(InstallPhase, 1);
        QVERIFY(form->Timer1->Running());
        QCOMPARE(QDir(download.Install).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFileInfo::exists(download.SystemDir() + QLatin1Char('/') + SupportLibrary));
        QVERIFY(Read(leftover).endsWith("left before"));
        QVERIFY(FDialogs->Messages.isEmpty());

        UnpackLate(download);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Long);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("セットアップ完了 : ")});
        QVERIFY(!QFileInfo::exists(UnpackedMarker));
        for (const QString& file : ProgramFiles())
            QVERIFY2(QFileInfo(download.Install + QLatin1Char('/') + file).isFile(), qPrintable(file));
        QVERIFY(QFileInfo(download.Install + QStringLiteral("/Kelvra")).isExecutable());
        for (const QString& file : SystemFiles())
            QVERIFY2(QFileInfo(download.SystemDir() + QLatin1Char('/') + file).isFile(), qPrintable(file));
        QVERIFY(!Read(download.SystemDir() + QLatin1Char('/') + SupportLibrary).endsWith("left before"));

        // The clean-up takes what is left beside the installer, an earlier run's marker too.
        WaitUntilRegistered(download);
        RunCommandFile(download, CleanupBatch);
        QCOMPARE(QDir(download.Source).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("nreg.dll"), QStringLiteral("tmp.sh")}));
    }

    // Phase 1 waits for the archive without end; the run button then changes only the message,
    // and the cancel button ends the installer.
    void waitingForTheArchive()
    {
        const Download download(QStringLiteral("waiting"), false);
        const auto form = Start(download);
        QSignalSpy closed(form.get(), &TFormInstall::Closed);
        form->EditDirectory->setText(download.Install);
        Click(form->ButtonJikkou);
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("セットアップ開始........."));
        QTRY_COMPARE(InstallPhase, 1);
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("ファイルコピー中....."));
        QCOMPARE(form->LabelStatus->text(), QStringLiteral("Begin ") + download.SystemDir());
        QTest::qWait(700);
        Click(form->ButtonJikkou);
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("セットアップ開始........."));
        QCOMPARE(form->Timer1->Interval(), 200);
        QTest::qWait(700);
        QCOMPARE(InstallPhase, 1);
        QVERIFY(form->Timer1->Running());
        QCOMPARE(QDir(download.Install).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        Click(form->Button3);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->Timer1->Running());
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    void emptyDirectoryAtRun()
    {
        const Download download(QStringLiteral("empty"), false);
        const auto form = Start(download);
        form->EditDirectory->clear();
        Click(form->ButtonJikkou);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("ディレクトリを指定してください")});
        QVERIFY(!form->Timer1->Running());
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("セットアップ準備完了"));
        QTest::qWait(400);
        QCOMPARE(InstallPhase, 0);
    }

    void createDirectory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << "install/new" << "ディレクトリ作成完了";
        QTest::newRow("existing") << "install" << "ディレクトリ作成失敗";
        QTest::newRow("missing parent") << "install/none/new" << "ディレクトリ作成失敗";
        QTest::newRow("empty") << "" << "ディレクトリ作成失敗";
    }

    void createDirectory()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const Download download(QStringLiteral("create"), false);
        const auto form = Start(download);
        const QString path = name.isEmpty() ? name : QFileInfo(download.Install).path() + QLatin1Char('/') + name;
        form->EditDirectory->setText(path);
        Click(form->Button2);
        QCOMPARE(form->LabelMsg->text(), message);
        if (message == QStringLiteral("ディレクトリ作成完了"))
            QVERIFY(QFileInfo(path).isDir());
    }

    // The chooser sets the directory box only when closed with "閉じる(&C)".
    void chooser_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("taken");
        QTest::newRow("閉じる(&C)") << "Button2" << false << true;
        QTest::newRow("閉じる(&C) at the root") << "Button2" << true << true;
        QTest::newRow("ｷｬﾝｾﾙ") << "Button1" << false << false;
        QTest::newRow("close box") << "close" << false << false;
    }

    void chooser()
    {
        QFETCH(QString, closing);
        QFETCH(bool, root);
        QFETCH(bool, taken);
        const Download download(QStringLiteral("chooser"), false);
        const auto form = Start(download);
        const QString chosen = root ? QStringLiteral("/") : download.Install;
        QTimer::singleShot(0, FormDirectory, [chosen, closing] {
            FormDirectory->DirBox->SetDirectory(chosen);
            if (closing == QStringLiteral("close"))
                FormDirectory->close();
            else
                Click(FormDirectory->findChild<QPushButton*>(closing));
        });
        Click(form->Button1);
        QVERIFY(!FormDirectory->isVisible());
        QCOMPARE(form->EditDirectory->text(), taken ? chosen : download.Source);
    }

    // A command file that cannot be written ends in the standard error box, at each moment with
    // its own consequences.
    void startCannotWrite_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only directory") << true;
        QTest::newRow("a directory in the file's place") << false;
    }

    void startCannotWrite()
    {
        QFETCH(bool, readOnly);
        if (readOnly && geteuid() == 0)
            QSKIP("a read-only directory does not stop root");
        const Download download(QStringLiteral("start"));
        if (readOnly)
            QVERIFY(QFile::setPermissions(download.Source, QFile::ReadOwner | QFile::ExeOwner));
        else
            QVERIFY(QDir(download.Source).mkdir(SetupBatchName));
        const auto form = Start(download);
        QCOMPARE(FDialogs->Errors, QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(download.InSource(SetupBatchName))});
        QCOMPARE(form->LabelMsg->text(), Preparing);
        QCOMPARE(form->LabelDir->text(), QString());
        QCOMPARE(CommandBuffer, QString());
        QVERIFY(form->isVisible());
        QTest::qWait(500);
        QVERIFY(!QFileInfo::exists(download.InSource(SupportLibrary)));
        QFile::setPermissions(download.Source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // In the move step the moves stay done, no registration starts, the phase stays 1 and the
    // clock stopped.
    void moveCannotWrite()
    {
        const Download download(QStringLiteral("move"));
        const auto form = Start(download);
        WaitUntilUnpacked();
        QVERIFY(QFile::remove(SetupBatch));
        QVERIFY(QDir(download.Source).mkdir(SetupBatchName));
        form->EditDirectory->setText(download.Install);
        Click(form->ButtonJikkou);
        QTRY_VERIFY_WITH_TIMEOUT(!FDialogs->Errors.isEmpty(), Long);
        QCOMPARE(FDialogs->Errors, QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(SetupBatch)});
        QCOMPARE(InstallPhase, 1);
        QVERIFY(!form->Timer1->Running());
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("ファイルコピー中....."));
        for (const QString& file : ProgramFiles())
            QVERIFY2(QFileInfo::exists(download.Install + QLatin1Char('/') + file), qPrintable(file));
        QVERIFY(QFileInfo::exists(download.SystemDir() + QLatin1Char('/') + SupportLibrary));
        QVERIFY(form->isVisible());
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    // In phase 2 the installer does not end and its clock stays stopped.
    void cleanupCannotWrite()
    {
        const Download download(QStringLiteral("cleanup"));
        QVERIFY(QDir(download.Source).mkdir(CleanupBatchName));
        const auto form = Start(download);
        QSignalSpy closed(form.get(), &TFormInstall::Closed);
        form->EditDirectory->setText(download.Install);
        Click(form->ButtonJikkou);
        QTRY_VERIFY_WITH_TIMEOUT(!FDialogs->Errors.isEmpty(), Long);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("セットアップ完了 : ")});
        QCOMPARE(FDialogs->Errors, QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(download.InSource(CleanupBatchName))});
        QCOMPARE(form->LabelMsg->text(), QStringLiteral("セットアップ完了.  終了処理中... "));
        QCOMPARE(InstallPhase, 2);
        QVERIFY(!form->Timer1->Running());
        QTest::qWait(400);
        QCOMPARE(closed.count(), 0);
        QVERIFY(form->isVisible());
        WaitUntilRegistered(download);
    }
};

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
