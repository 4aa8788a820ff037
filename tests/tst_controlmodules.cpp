// The controls as modules, through real processes and real files: the registration tool on the
// built modules (what it records, a second registration, silence, failures), and Kelvra copied
// alone into a directory (tests/driven) finding its controls beside it, through the registry,
// after a registered path has gone, or not at all; and the installed form, the modules placed in
// the system directory and registered there by the tool, fetching from a server on 127.0.0.1
// and showing a page.
#include "ControlRegistry.h"
#include "FileFixture.h"
#include "HttpServer.h"
#include "IHTML.h"
#include "IHTTPCT.h"
#include "SystemDirectory.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int Timeout = 60000;

const QString Tool = QStringLiteral(KELVRA_BIN_DIR "/kvregsvr");
const QString Program = QStringLiteral(KELVRA_DRIVEN);
const QStringList Modules{SupportLibraryModule, HttpControlModule, HtmlControlModule};

QString Built(const QString& file)
{
    return QStringLiteral(KELVRA_BIN_DIR "/") + file;
}

// An environment variable of this process set for as long as the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QString& value)
        : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedVariable()
    {
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FWasSet;
    QByteArray FOld;
};

// The directories of one case under one temporary directory: the user's settings (config),
// data and home, and any directories files are copied into.
class Place {
public:
    Place()
    {
        for (const char* sub : {"config", "data", "home"})
            QDir().mkpath(Path(QLatin1String(sub)));
    }

    QString Path(const QString& sub) const { return FDir.filePath(sub); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
        return environment;
    }

    // The path this place's registry of controls holds for the class.
    QString Registered(const QString& className) const
    {
        const ScopedVariable config("XDG_CONFIG_HOME", Path(QStringLiteral("config")));
        return RegisteredModulePath(className);
    }

    // The registry's file as text.
    QByteArray RegistryText() const
    {
        QFile file(Path(QStringLiteral("config/Ulvane/Controls.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // This place's system directory as the platform reports it.
    QString SystemDirectory() const
    {
        const ScopedVariable data("XDG_DATA_HOME", Path(QStringLiteral("data")));
        return ::SystemDirectory();
    }

    // Copies the built files named into the directory (made when missing); returns it.
    static QString Copy(const QString& directory, const QStringList& files)
    {
        QDir().mkpath(directory);
        for (const QString& file : files)
            QFile::copy(Built(file), QDir(directory).filePath(file));
        return directory;
    }

    // Copies the driven program alone into the directory; returns the copy's path.
    QString CopyProgram(const QString& directory) const
    {
        QDir().mkpath(directory);
        const QString copy = QDir(directory).filePath(QFileInfo(Program).fileName());
        QFile::copy(Program, copy);
        return copy;
    }

private:
    QTemporaryDir FDir;
};

struct Finished {
    bool Ended = false;
    int ExitCode = -1;
    QProcess::ExitStatus Status = QProcess::CrashExit;
    QByteArray Out;
    QByteArray Err;

    // Whether the process ended by itself with that code; else what happened.
    QString Check(int exitCode) const
    {
        if (!Ended)
            return QStringLiteral("the process did not start or did not end");
        if (Status != QProcess::NormalExit)
            return QStringLiteral("the process crashed:\n") + QString::fromUtf8(Err);
        if (ExitCode != exitCode)
            return QStringLiteral("exit code %1, not %2:\n%3").arg(ExitCode).arg(exitCode).arg(QString::fromUtf8(Err));
        return {};
    }

    // The lines of standard error that the program's dialog service printed.
    QList<QByteArray> Dialogs() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& line : Err.split('\n'))
            if (line.startsWith("error: ") || line.startsWith("message: ") || line.startsWith("question: "))
                lines << line;
        return lines;
    }
};

// Runs the program to its end while this process's event loop goes on, so that the server of
// the test answers meanwhile.
Finished Run(const QString& program, const QStringList& arguments, const Place& place, const QString& directory = {},
             QProcessEnvironment environment = {})
{
    QProcess process;
    process.setProcessEnvironment(environment.isEmpty() ? place.Environment() : environment);
    process.setWorkingDirectory(directory.isEmpty() ? place.Path(QStringLiteral("home")) : directory);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    Finished run;
    if (process.error() == QProcess::FailedToStart)
        return run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.Err = process.readAllStandardError();
        return run;
    }
    run.Ended = true;
    run.ExitCode = process.exitCode();
    run.Status = process.exitStatus();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// Registers the modules with the real tool, silently, as the installer does.
QString Register(const Place& place, const QString& directory, const QStringList& files)
{
    for (const QString& file : files) {
        const Finished run = Run(Tool, {QStringLiteral("/s"), QDir(directory).filePath(file)}, place);
        if (const QString fault = run.Check(0); !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace

class TestControlModules : public QObject {
    Q_OBJECT

    HttpServer FServer;
    const QByteArray FDocument = "<html><body>fetched by HTTP0</body></html>";

    QString DocumentUrl() const { return FServer.urlText("/doc.html"); }
    QString PageUrl() const { return FServer.urlText("/page.html"); }

    // What a run of the driven program that fetched the document printed, as it must be.
    QString CheckFetched(const Finished& run) const
    {
        if (const QString fault = run.Check(0); !fault.isEmpty())
            return fault;
        const QByteArray expected = "HTTP0 end " + QByteArray::number(FDocument.size()) + " bytes\n" + FDocument + "\n";
        if (!run.Out.contains(expected) || !run.Dialogs().isEmpty())
            return QStringLiteral("the fetch did not come whole:\n") + QString::fromUtf8(run.Out + run.Err);
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FServer.ok());
        FServer.route("/doc.html", HttpResponse::Page(200, FDocument));
        FServer.route("/page.html", HttpResponse::Page(200, "<html><head><title>Page</title></head><body>shown</body></html>"));
        QVERIFY(QFileInfo(Program).isExecutable());
        QVERIFY(QFileInfo(Tool).isExecutable());
    }

    void init() { FServer.clearRequests(); }

    // The tool records each class of a built module with the module's absolute path, given as
    // it is or relative to the working directory.
    void registeringRecordsClassesAndPath_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<bool>("relative");
        const QStringList document{QStringLiteral("NMOCOD.DocOutput"), QStringLiteral("NMOCOD.DocInput")};
        QTest::newRow("support library") << QString(SupportLibraryModule) << document << false;
        QTest::newRow("HTTP control") << QString(HttpControlModule) << QStringList{HttpControlClass} << false;
        QTest::newRow("HTML viewer") << QString(HtmlControlModule) << QStringList{HtmlControlClass} << false;
        QTest::newRow("relative path") << QString(HttpControlModule) << QStringList{HttpControlClass} << true;
    }
    void registeringRecordsClassesAndPath()
    {
        QFETCH(QString, module);
        QFETCH(QStringList, classes);
        QFETCH(bool, relative);
        Place place;
        const QString path = Built(module);
        const Finished run = relative ? Run(Tool, {QStringLiteral("./") + module}, place, QStringLiteral(KELVRA_BIN_DIR))
                                      : Run(Tool, {path}, place);
        QVERIFY2(run.Check(0).isEmpty(), qPrintable(run.Check(0)));
        QVERIFY2(run.Out.contains(path.toUtf8()), run.Out.constData());
        QVERIFY2(run.Err.isEmpty(), run.Err.constData());
        for (const QString& className : classes)
            QCOMPARE(place.Registered(className), path);
    }

    // A class registered again from another place takes the new path; the other classes keep
    // theirs, and the registry holds one value per class.
    void secondRegistrationReplacesPath()
    {
        Place place;
        const QString first = Place::Copy(place.Path(QStringLiteral("first")), Modules);
        const QString second = Place::Copy(place.Path(QStringLiteral("second")), Modules);
        QVERIFY2(Register(place, first, Modules).isEmpty(), "first registration");
        QVERIFY2(Register(place, second, {QString(HttpControlModule)}).isEmpty(), "second registration");
        QCOMPARE(place.Registered(HttpControlClass), QDir(second).filePath(HttpControlModule));
        QCOMPARE(place.Registered(HtmlControlClass), QDir(first).filePath(HtmlControlModule));
        QCOMPARE(place.Registered(QStringLiteral("NMOCOD.DocOutput")), QDir(first).filePath(SupportLibraryModule));
        QCOMPARE(place.RegistryText().count(QByteArray(HttpControlClass) + "="), 1);
    }

    // Silent, the tool writes nothing at all, whether it succeeds or fails; its exit code still
    // tells which.
    void silentSaysNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        const QString module = Built(HttpControlModule);
        QTest::newRow("/s") << QStringList{"/s", module} << 0;
        QTest::newRow("-s") << QStringList{"-s", module} << 0;
        QTest::newRow("/S after the module") << QStringList{module, "/S"} << 0;
        QTest::newRow("no such file") << QStringList{"/s", "/nonexistent/httpct.so"} << 1;
        QTest::newRow("not a module") << QStringList{"/s", QStringLiteral(KELVRA_FIXTURES "/gallery-cp932.html")} << 1;
        QTest::newRow("no module named") << QStringList{"/s"} << 2;
    }
    void silentSaysNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        Place place;
        const Finished run = Run(Tool, arguments, place);
        QVERIFY2(run.Check(exitCode).isEmpty(), qPrintable(run.Check(exitCode)));
        QCOMPARE(run.Out, QByteArray());
        QCOMPARE(run.Err, QByteArray());
    }

    // A file the tool cannot register ends it with a non-zero code and a message naming what
    // went wrong; nothing is recorded for it, and the other modules named are registered.
    void failuresExitNonZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("httpRegistered");
        const QString module = Built(HttpControlModule);
        const QString foreign = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
        const QString text = QStringLiteral(KELVRA_FIXTURES "/gallery-cp932.html");
        const QString otherVersion = QStringLiteral(KELVRA_OTHER_VERSION_MODULE);
        QTest::newRow("no such file") << QStringList{"/nonexistent/httpct.so"} << 1
                                      << "モジュール /nonexistent/httpct.so がありません" << false;
        QTest::newRow("a directory") << QStringList{QStringLiteral(KELVRA_BIN_DIR)} << 1 << "モジュール " KELVRA_BIN_DIR " がありません"
                                     << false;
        QTest::newRow("not a library") << QStringList{text} << 1 << QString("モジュール %1 を読み込めません").arg(text) << false;
        QTest::newRow("a library of others") << QStringList{foreign} << 1
                                             << QString("%1 はコントロールのモジュールではありません").arg(foreign) << false;
        QTest::newRow("another interface version")
            << QStringList{otherVersion} << 1
            << QString("モジュール %1 はインターフェイスの版 %2 のものです").arg(otherVersion).arg(ControlInterfaceVersion + 1)
            << false;
        QTest::newRow("one of two missing") << QStringList{"/nonexistent/html.so", module} << 1
                                            << "モジュール /nonexistent/html.so がありません" << true;
        QTest::newRow("no module named") << QStringList{} << 2 << "使い方: kvregsvr [/s] モジュール..." << false;
        QTest::newRow("unknown switch") << QStringList{"-u", module} << 2 << "スイッチ -u はありません" << false;
    }
    void failuresExitNonZero()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(bool, httpRegistered);
        Place place;
        const Finished run = Run(Tool, arguments, place);
        QVERIFY2(run.Check(exitCode).isEmpty(), qPrintable(run.Check(exitCode)));
        QVERIFY2(QString::fromUtf8(run.Err).contains(message), run.Err.constData());
        QCOMPARE(place.Registered(HttpControlClass), httpRegistered ? Built(HttpControlModule) : QString());
    }

    // A registry that cannot be written (its directory is a file) fails the registration.
    void unwritableRegistryFails()
    {
        Place place;
        QProcessEnvironment environment = place.Environment();
        const QString config = FileFixture::Write(place.Path(QStringLiteral("config-file")), "a file");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        const Finished run = Run(Tool, {Built(HttpControlModule)}, place, {}, environment);
        QVERIFY2(run.Check(1).isEmpty(), qPrintable(run.Check(1)));
        QVERIFY2(QString::fromUtf8(run.Err).contains(config + QStringLiteral("/Ulvane/Controls.ini")), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
    }

    // The system directory is the user's data directory's "Ulvane/System", made when missing.
    void systemDirectoryIsMadeWhenMissing()
    {
        Place place;
        const QString expected = place.Path(QStringLiteral("data/Ulvane/System"));
        QVERIFY(!QFileInfo::exists(expected));
        QCOMPARE(place.SystemDirectory(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(place.SystemDirectory(), expected);
    }

    // Never registered, the controls are found beside the program, as in a build tree.
    void unregisteredFoundBesideTheProgram()
    {
        Place place;
        const QString directory = Place::Copy(place.Path(QStringLiteral("program")), Modules);
        const Finished run = Run(place.CopyProgram(directory), {DocumentUrl()}, place);
        QVERIFY2(CheckFetched(run).isEmpty(), qPrintable(CheckFetched(run)));
        QVERIFY(place.Registered(HttpControlClass).isEmpty());
    }

    // A registered path whose file has gone falls back to the program's directory.
    void registeredPathGoneFallsBack()
    {
        Place place;
        const QString registered = Place::Copy(place.Path(QStringLiteral("registered")), Modules);
        QVERIFY2(Register(place, registered, Modules).isEmpty(), "registration");
        QVERIFY(QDir(registered).removeRecursively());
        const QString directory = Place::Copy(place.Path(QStringLiteral("program")), Modules);
        const Finished run = Run(place.CopyProgram(directory), {DocumentUrl()}, place);
        QVERIFY2(CheckFetched(run).isEmpty(), qPrintable(CheckFetched(run)));
    }

    // The registered path comes first: a registered module that is there but broken is
    // reported, although a good one lies beside the program.
    void registeredPathComesFirst()
    {
        Place place;
        const QString registered = Place::Copy(place.Path(QStringLiteral("registered")), Modules);
        QVERIFY2(Register(place, registered, Modules).isEmpty(), "registration");
        const QString broken = QDir(registered).filePath(HttpControlModule);
        FileFixture::Write(broken, "no module any more");
        const QString directory = Place::Copy(place.Path(QStringLiteral("program")), Modules);
        const Finished run = Run(place.CopyProgram(directory), {DocumentUrl()}, place);
        QVERIFY2(run.Check(1).isEmpty(), qPrintable(run.Check(1)));
        QCOMPARE(run.Dialogs().size(), 1);
        QVERIFY2(run.Dialogs().constFirst().startsWith("error: モジュール " + broken.toUtf8() + " を読み込めません"),
                 run.Err.constData());
    }

    // Neither registered nor beside the program: the standard error box names the control and
    // where it was looked for, and the program ends by itself without its window.
    void nothingFoundEndsCleanly_data()
    {
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<bool>("registeredGone");
        QTest::addColumn<QString>("message");
        QTest::newRow("no control at all")
            << QStringList{} << false << "コントロール HTML.HTML のモジュール html.so が見つかりません (登録がなく、";
        QTest::newRow("HTTP control missing") << QStringList{SupportLibraryModule, HtmlControlModule} << false
                                              << "コントロール HTTPCT.HTTP のモジュール httpct.so が見つかりません (登録がなく、";
        QTest::newRow("registered path gone")
            << QStringList{} << true << "コントロール HTML.HTML のモジュール html.so が見つかりません (登録されたパス ";
    }
    void nothingFoundEndsCleanly()
    {
        QFETCH(QStringList, beside);
        QFETCH(bool, registeredGone);
        QFETCH(QString, message);
        Place place;
        const QString registered = place.Path(QStringLiteral("registered"));
        if (registeredGone) {
            QVERIFY2(Register(place, Place::Copy(registered, Modules), Modules).isEmpty(), "registration");
            QVERIFY(QDir(registered).removeRecursively());
        }
        const QString directory = Place::Copy(place.Path(QStringLiteral("program")), beside);
        const Finished run = Run(place.CopyProgram(directory), {DocumentUrl()}, place);
        QVERIFY2(run.Check(1).isEmpty(), qPrintable(run.Check(1)));
        QCOMPARE(run.Dialogs().size(), 1);
        const QString shown = QString::fromUtf8(run.Dialogs().constFirst());
        QVERIFY2(shown.startsWith(QStringLiteral("error: ") + message), qPrintable(shown));
        QVERIFY2(shown.contains(directory), qPrintable(shown));
        QCOMPARE(shown.contains(registered), registeredGone);
        QVERIFY(!run.Out.contains("HTTP0"));
        QCOMPARE(FServer.requestCount(), 0);
    }

    // The installed form: the modules in the system directory, registered there by the tool
    // as the installer does, the program alone in a directory of its own. Its HTTP control
    // fetches a document and its viewer shows a page, both from the server.
    void installedFormFetchesAndShows()
    {
        Place place;
        const QString system = Place::Copy(place.SystemDirectory(), Modules);
        QVERIFY2(Register(place, system, Modules).isEmpty(), "registration");
        const QString program = place.CopyProgram(place.Path(QStringLiteral("install")));
        QCOMPARE(QDir(QFileInfo(program).path()).entryList(QDir::Files), QStringList{QFileInfo(program).fileName()});
        const Finished run = Run(program, {DocumentUrl(), PageUrl()}, place);
        QVERIFY2(CheckFetched(run).isEmpty(), qPrintable(CheckFetched(run)));
        QVERIFY2(run.Out.contains("HTML1 request " + PageUrl().toUtf8() + "\n"), run.Out.constData());
        QVERIFY2(run.Out.contains("HTML1 end\n"), run.Out.constData());
        QStringList paths;
        for (const HttpRequest& request : FServer.requests())
            paths << QString::fromLatin1(request.Path());
        QVERIFY2(paths.contains(QStringLiteral("/doc.html")) && paths.contains(QStringLiteral("/page.html")),
                 qPrintable(paths.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestControlModules)
#include "tst_controlmodules.moc"
