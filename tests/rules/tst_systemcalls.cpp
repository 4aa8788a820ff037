// The installer's system calls: moves that never replace a file (also to another file system),
// one-level directories, the open test of a file, and words quoted for the shell.
#include "CommandInterpreter.h"
#include "FileCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// QVERIFY and QCOMPARE return only from this helper, so a failed open or short write marks the
// test failed while the caller goes on.
void Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// An unopenable file reads as "<missing>", so a missing file never compares equal to empty
// expected content.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Device number from stat, or 0 when stat fails, so two failing paths also compare equal.
dev_t DeviceOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : 0;
}

} // namespace

class TestSystemCalls : public QObject {
    Q_OBJECT

private slots:
    // Each row moves root/a to the target inside a fresh root that always holds the directory dir;
    // the two flags say which files are written first.
    void moveFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("moved");
        QTest::newRow("into another directory") << "dir/b" << false << true << true;
        QTest::newRow("onto an existing file") << "dir/b" << true << true << false;
        QTest::newRow("without a source") << "dir/b" << false << false << false;
        QTest::newRow("into a missing directory") << "none/b" << false << true << false;
        // The target is the directory itself, so the file must not land inside it.
        QTest::newRow("onto an existing directory") << "dir" << false << true << false;
    }

    void moveFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, targetExists);
        QFETCH(bool, sourceExists);
        QFETCH(bool, moved);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("dir")));
        const QString source = root.filePath(QStringLiteral("a"));
        const QString to = root.filePath(target);
        if (sourceExists)
            Write(source, "source");
        if (targetExists)
            Write(to, "target");

        QCOMPARE(MoveFile(source, to), moved);
        if (moved) {
            QVERIFY(!QFileInfo::exists(source));
            QCOMPARE(Read(to), QByteArray("source"));
        } else {
            // A failed move loses nothing: the source exists exactly when it was written, and an
            // earlier target still reads "target".
            QCOMPARE(QFileInfo::exists(source), sourceExists);
            if (targetExists)
                QCOMPARE(Read(to), QByteArray("target"));
        }
    }

    // To another file system the file is copied with its mode and times, then removed; an
    // existing target stays as it was there too.
    void moveFileToAnotherFileSystem()
    {
        QTemporaryDir here;
        QTemporaryDir there(QStringLiteral("/dev/shm/kelvra-move-XXXXXX"));
        // Without a valid second directory on another device the cross-device copy is not reached,
        // so the test skips.
        if (!there.isValid() || DeviceOf(here.path()) == DeviceOf(there.path()))
            QSKIP("no second file system for temporary files here");
        const QString source = here.filePath(QStringLiteral("Kelvra"));
        const QByteArray data(200000, 'k');
        Write(source, data);
        // The final check also masks in execute for others, so that bit must stay clear after the
        // copy; group bits are not compared.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther));
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(1000000000);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Set inside its own block so the file is closed again before the move.
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }

        const QString taken = there.filePath(QStringLiteral("taken"));
        Write(taken, "there before");
        // Across file systems a refused move also leaves both files' bytes unchanged.
        QVERIFY(!MoveFile(source, taken));
        QCOMPARE(Read(taken), QByteArray("there before"));
        QCOMPARE(Read(source), data);

        const QString target = there.filePath(QStringLiteral("Kelvra"));
        QVERIFY(MoveFile(source, target));
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(Read(target), data);
        const QFileInfo info(target);
        QCOMPARE(info.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther);
        QCOMPARE(info.lastModified(), modified);
    }

    // Only one new level under an existing directory succeeds; "two levels" fails because new is
    // absent in the fresh root.
    void createDirectory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        QTest::newRow("new") << "new" << true;
        QTest::newRow("existing directory") << "dir" << false;
        QTest::newRow("existing file") << "file" << false;
        QTest::newRow("missing parent") << "none/new" << false;
        QTest::newRow("two levels") << "new/new" << false;
    }

    void createDirectory()
    {
        QFETCH(QString, name);
        QFETCH(bool, created);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("dir")));
        Write(root.filePath(QStringLiteral("file")), "x");
        QCOMPARE(CreateDirectory(root.filePath(name)), created);
        if (created)
            QVERIFY(QFileInfo(root.filePath(name)).isDir());
        QVERIFY(!CreateDirectory(QString()));
    }

    void opensForReadWrite()
    {
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("libnmocod.so"));
        QVERIFY(!OpensForReadWrite(file));
        Write(file, "library");
        QVERIFY(OpensForReadWrite(file));
        // The test open must not change the file it opens, and an existing directory must still
        // fail it.
        QCOMPARE(Read(file), QByteArray("library"));
        QVERIFY(!OpensForReadWrite(root.path()));
    }

    // The shell reads each quoted word back as exactly the text, and runs nothing of it.
    void shellQuoted_data()
    {
        // Each text becomes the argument of printf '%s' under /bin/sh; every injection row would
        // create a file named x if any part of it ran.
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "/home/user/Setup.DB";
        QTest::newRow("blank") << "/tmp/a b";
        QTest::newRow("single quotes") << "it's 'quoted''";
        QTest::newRow("command substitution") << "a b'$(touch x);c";
        QTest::newRow("backquotes and variables") << "`touch x` $HOME ${PATH}";
        QTest::newRow("separators") << "a;touch x&&touch x|touch x>x";
        QTest::newRow("wildcards") << "*.so ?.* [a-z]";
        QTest::newRow("double quotes and backslash") << "\"\\\"\\n";
        QTest::newRow("line break") << "a\ntouch x";
        QTest::newRow("leading dash") << "-rf";
        QTest::newRow("japanese") << "/tmp/ケルヴラ インストール";
        QTest::newRow("empty") << "";
    }

    void shellQuoted()
    {
        QFETCH(QString, text);
        QTemporaryDir root;
        QProcess shell;
        shell.setWorkingDirectory(root.path());
        // The quoted word follows a fixed format, so the output equals the text only if the shell
        // keeps it as one argument without expansion.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' ") + ShellQuoted(text)});
        QVERIFY(shell.waitForFinished());
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), text);
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("x"))));
    }

    // A started command file runs in the directory it is given, whatever the process's own.
    void startHidden()
    {
        QTemporaryDir root;
        const QString script = root.filePath(QStringLiteral("temp.sh"));
        // The script writes its working directory to where, then appends "read:" and one input
        // line; the expected empty line means its input gives it no text.
        Write(script, "pwd > where\nread line; echo \"read:$line\" >> where\n");
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("work dir")));
        const QString work = root.filePath(QStringLiteral("work dir"));
        QVERIFY(StartHidden(script, work));
        // Polled because the script runs on its own after StartHidden returns; the blank in the
        // directory name must survive.
        QTRY_COMPARE(Read(work + QStringLiteral("/where")), (work + QStringLiteral("\nread:\n")).toUtf8());
        // Nothing may be written into the test process's own current directory.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("where"))));
    }
};

QTEST_GUILESS_MAIN(TestSystemCalls)
#include "tst_systemcalls.moc"
