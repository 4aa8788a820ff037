// scripts/apt-get-wait: while a lock of apt is held, apt-get run through it waits and succeeds
// once the lock is released, where plain apt-get fails at once; it gives up at its bound and
// does not wait on errors other than a lock. apt runs in a root directory of its own (Dir), so
// the machine's package state is left alone, and needs no root.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString AptGetWait = QStringLiteral(KELVRA_SCRIPTS_DIR "/apt-get-wait");
constexpr int FinishMs = 60000;

// A root for apt with its configuration file: no sources, no installed packages, none of the
// machine's configuration.
class AptRoot {
public:
    bool Make()
    {
        if (!FDir.isValid())
            return false;
        for (const char* path : {"etc/apt/apt.conf.d", "etc/apt/sources.list.d",
                 "etc/apt/preferences.d", "var/lib/apt/lists/partial",
                 "var/cache/apt/archives/partial", "var/lib/dpkg"}) {
            if (!QDir(FDir.path()).mkpath(QString::fromLatin1(path)))
                return false;
        }
        return Write("etc/apt/sources.list", "") && Write("var/lib/dpkg/status", "")
            && Write("apt.conf", "Dir \"" + QFile::encodeName(FDir.path()) + "/\";\n");
    }

    QString Path(const QString& relative) const { return FDir.filePath(relative); }

    // apt pointed at this root, its messages untranslated; the helper's bound its own unless a
    // case sets it.
    QProcessEnvironment Environment() const
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APT_CONFIG"), Path(QStringLiteral("apt.conf")));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.remove(QStringLiteral("APT_GET_WAIT_SECONDS"));
        return environment;
    }

private:
    bool Write(const QString& relative, const QByteArray& data) const
    {
        QFile file(Path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }

    QTemporaryDir FDir;
};

// A write lock on a whole file with fcntl, as apt takes its locks, held until released.
class LockHolder {
public:
    explicit LockHolder(const QString& path)
        : FFd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0640))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (FFd >= 0 && ::fcntl(FFd, F_SETLK, &lock) != 0)
            Release();
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return FFd >= 0; }

    // Closing the file releases the lock.
    void Release()
    {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

private:
    int FFd;
};

void Start(QProcess& process, const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

// Whether apt wrote an error line.
bool HasError(const QByteArray& errors)
{
    return errors.startsWith("E: ") || errors.contains("\nE: ");
}

QString Output(QProcess& process)
{
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

// The commands of install-deps and the lock of apt each of them stops at: the lists' lock, on
// which apt-get update fails at once; the download directory's, on which apt-get install fails
// at once; the two of dpkg, for which apt-get install waits by itself when told to.
void LockCases()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lock");
    const QStringList update{QStringLiteral("update")};
    const QStringList install{QStringLiteral("install"), QStringLiteral("-y")};
    QTest::newRow("update, package lists") << update << "var/lib/apt/lists/lock";
    QTest::newRow("install, download directory") << install << "var/cache/apt/archives/lock";
    QTest::newRow("install, dpkg frontend") << install << "var/lib/dpkg/lock-frontend";
    QTest::newRow("install, dpkg database") << install << "var/lib/dpkg/lock";
}

} // namespace

class TestAptGetWait : public QObject {
    Q_OBJECT

private slots:
    void waitsWhileLocked_data() { LockCases(); }
    void waitsWhileLocked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lock);
        AptRoot root;
        QVERIFY(root.Make());
        LockHolder holder(root.Path(lock));
        QVERIFY(holder.Held());

        QProcess plain;
        Start(plain, QStringLiteral("apt-get"), arguments, root.Environment());
        QVERIFY(plain.waitForFinished(FinishMs));
        const QByteArray plainErrors = plain.readAllStandardError();
        QCOMPARE(plain.exitCode(), 100);
        QVERIFY2(plainErrors.contains("E: Could not get lock " + QFile::encodeName(root.Path(lock))),
            plainErrors.constData());

        QProcess helper;
        Start(helper, AptGetWait, arguments, root.Environment());
        QVERIFY(helper.waitForStarted());
        if (helper.waitForFinished(4000))
            QFAIL(qPrintable("ended while the lock was held: " + Output(helper)));
        holder.Release();
        QVERIFY(helper.waitForFinished(FinishMs));
        const QByteArray output = helper.readAllStandardOutput();
        const QByteArray errors = helper.readAllStandardError();
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helper.exitCode() == 0, errors.constData());
        QVERIFY2(output.contains("Reading package lists..."), output.constData());
        QVERIFY2(!HasError(errors), errors.constData());
    }

    void givesUpAtItsBound_data() { LockCases(); }
    void givesUpAtItsBound()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lock);
        AptRoot root;
        QVERIFY(root.Make());
        LockHolder holder(root.Path(lock));
        QVERIFY(holder.Held());

        auto environment = root.Environment();
        environment.insert(QStringLiteral("APT_GET_WAIT_SECONDS"), QStringLiteral("2"));
        QProcess helper;
        QElapsedTimer clock;
        clock.start();
        Start(helper, AptGetWait, arguments, environment);
        QVERIFY(helper.waitForFinished(FinishMs));
        const qint64 elapsed = clock.elapsed();
        const QByteArray errors = helper.readAllStandardError();
        QCOMPARE(helper.exitCode(), 100);
        // apt names the lock's directory when it gives up on a lock, itself or told to.
        const QByteArray directory = QFile::encodeName(QFileInfo(root.Path(lock)).path());
        QVERIFY2(HasError(errors) && errors.contains(directory), errors.constData());
        QVERIFY2(elapsed >= 2000, qPrintable(QString::number(elapsed)));
    }

    void otherErrorEndsAtOnce()
    {
        AptRoot root;
        QVERIFY(root.Make());
        QProcess helper;
        const QStringList arguments{
            QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("no-such-package")};
        Start(helper, AptGetWait, arguments, root.Environment());
        QVERIFY(helper.waitForFinished(30000));
        const QByteArray errors = helper.readAllStandardError();
        QCOMPARE(helper.exitCode(), 100);
        QVERIFY2(errors.contains("E: Unable to locate package no-such-package"), errors.constData());
    }
};

QTEST_GUILESS_MAIN(TestAptGetWait)
#include "tst_aptgetwait.moc"
