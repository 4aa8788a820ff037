// The hard-disk search through the real main window over real trees in a temporary directory:
// the root rule, which names match, which directories are entered, the result lines, keep or
// clear, links and loops, files that cannot be measured, and choosing the root.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "KvApplication.h"
#include "KvDiskWalk.h"
#include "KvMainKr.h"
#include "KvResultLine.h"
#include "KvSelDir.h"
#include "KvSettin.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "TDirectoryListBox.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A tree of files and directories below a temporary root; paths are relative to the root.
class Tree {
public:
    // Gives the temporary root without a trailing separator; tests that compare against FRootDir
    // or build listed paths add the one separator themselves.
    QString Root() const { return FDir.path(); }
    // Joins the root and a relative path with one separator, so Path("sub/i.jpg") gives the root
    // followed by "/sub/i.jpg".
    QString Path(const QString& relative) const { return FDir.filePath(relative); }

    // A failing QVERIFY inside this helper records the failure and returns only from the helper,
    // so the calling test keeps running.
    void Directory(const QString& relative) const { QVERIFY(QDir().mkpath(Path(relative))); }
    // Creates an ordinary file of `size` bytes, each 'k', creating any missing parent directories
    // first so nested names such as "sub/deeper/j.JPG" work; the default size of 0 gives an empty
    // file.
    void File(const QString& relative, int size = 0) const
    {
        // The result of mkpath is not checked here; if the parents could not be made, the open
        // below fails its QVERIFY instead.
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'k'));
    }
    // Makes a symbolic link at the relative path pointing to `target` exactly as given; a relative
    // target such as "." is resolved from the link's own directory, so "a/self" leads back to "a".
    void Link(const QString& relative, const QString& target) const
    {
        QVERIFY(QFile::link(target, Path(relative)));
    }

private:
    // QTemporaryDir removes its whole tree when a Tree goes out of scope, so each test that
    // declares one cleans up after itself.
    QTemporaryDir FDir;
};

// Reads the text of one status bar panel; the tests read panel 0 for the outcome of a walk or a
// delete, and panel 4 for the path of the previewed file.
QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

// Returns each list line's stored path bytes, decoded with the local file name encoding, in the
// order the lines appear in the list.
QStringList ListedPaths()
{
    QStringList paths;
    for (int i = 0; i < FormMain->ListImage->Count(); ++i)
        paths << QFile::decodeName(FormMain->GetListPath(i));
    return paths;
}

// The listed paths below root, relative to it, sorted.
QStringList ListedBelow(const QString& root)
{
    // Strips the root only by its length, not by matching it, so each remaining path keeps its
    // leading separator: root "/tmp/x" and path "/tmp/x/sub/i.jpg" give "/sub/i.jpg".
    QStringList paths;
    for (const QString& path : ListedPaths())
        paths << path.mid(root.size());
    // Sorting makes the comparison independent of the order the walk found the files in; the
    // default case-sensitive order puts "/.jpg" before "/B.JPG" before "/a.jpg", which is the
    // order of the expected lists.
    paths.sort();
    return paths;
}

// Puts the root in the combo box's edit text and runs the search directly; the tests read the list
// and the counts as soon as it returns, while the button path used by unmeasurableFileEndsTheWalk
// has to be waited for.
void Walk(const QString& root)
{
    FormMain->ComboDirectory->setEditText(root);
    FormMain->RunDiskSearch();
}

// Sets the three type check boxes on the settings form; a type that is switched off leaves its
// extension field on the main form empty, as listsWantedNames checks for GIF and BMP.
void SetTypes(bool jpeg, bool gif, bool bmp)
{
    FormSetting->CheckJPEG->setChecked(jpeg);
    FormSetting->CheckGIF->setChecked(gif);
    FormSetting->CheckBMP->setChecked(bmp);
}

// Uses the effective user id, because permission checks on files and directories do not restrict a
// process running as root.
bool IsRoot()
{
    return geteuid() == 0;
}

} // namespace

// Drives the global main, settings and directory-chooser forms, which are created once for the
// whole run; init puts them back into a known state before each test, so tests do not depend on
// the order they run in.
class TestDiskSearch : public QObject {
    Q_OBJECT

    DialogDouble* FDialogs = nullptr;
    // Holds the working directory at start, restored in cleanup because
    // emptyRootWalksCurrentDirectory changes the process's current directory.
    QString FStartDir;

private slots:
    // The settings are reset before the application is initialized and the forms are created, so
    // the forms start from default settings.
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
        FStartDir = QDir::currentPath();
    }

    void cleanupTestCase() { DestroyForms(); }

    // Each test gets a fresh dialog double that records questions, errors and messages instead of
    // showing boxes; the result list is emptied, the disk target is chosen, clearing mode is set
    // and only JPEG is searched.
    void init()
    {
        FDialogs = new DialogDouble;
        SetDialogs(FDialogs);
        FormMain->MenuAllClearClick(nullptr);
        FormMain->FWebTarget = false;
        FormMain->ApplySearchTarget();
        // Index 1 clears earlier results before each walk, as the "clear" row of keepOrClear
        // shows, so every test's counts cover only its own walk.
        FormSetting->RadioKekka->SetItemIndex(1);
        SetTypes(true, false, false);
    }

    // The dialog double is uninstalled before it is deleted, so the forms never hold a pointer to
    // a destroyed object.
    void cleanup()
    {
        SetDialogs(nullptr);
        delete FDialogs;
        QDir::setCurrent(FStartDir);
    }

    // --- Rules without a tree -------------------------------------------------------------------

    void rootRule_data()
    {
        // The rows show that DiskRootDir appends one separator to any non-empty text other than
        // exactly "/", even when the text already ends in one: "/home/pic/" becomes "/home/pic//"
        // and "//" becomes "///"; empty text stays empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::newRow("file-system root") << "/" << "/";
        QTest::newRow("empty: current directory") << "" << "";
        QTest::newRow("directory") << "/home/pic" << "/home/pic/";
        QTest::newRow("trailing separator doubled") << "/home/pic/" << "/home/pic//";
        QTest::newRow("relative") << "pic" << "pic/";
        QTest::newRow("two characters") << "/a" << "/a/";
        QTest::newRow("double root") << "//" << "///";
    }
    void rootRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QCOMPARE(DiskRootDir(text), root);
    }

    // MaskDirectory keeps everything up to and including the last separator, spaces included, and
    // gives an empty array when the mask has no separator.
    void maskDirectory_data()
    {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<QByteArray>("directory");
        QTest::newRow("root") << QByteArray("*.*") << QByteArray();
        QTest::newRow("one level") << QByteArray("a/*.*") << QByteArray("a/");
        QTest::newRow("two levels") << QByteArray("a/b c/*.*") << QByteArray("a/b c/");
    }
    void maskDirectory()
    {
        QFETCH(QByteArray, mask);
        QFETCH(QByteArray, directory);
        QCOMPARE(MaskDirectory(mask), directory);
    }

    void extension_data()
    {
        // The rows show a case-insensitive match on the last point and what follows it: "a.b.bmp"
        // is tested on ".bmp", "a.jpg.bak" and "a.jpg " fail, "jpg" with no point fails, and
        // full-width letters are not folded to plain ones.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("lower") << QByteArray("a.jpg") << true;
        QTest::newRow("upper") << QByteArray("A.JPG") << true;
        QTest::newRow("mixed") << QByteArray("a.JpG") << true;
        QTest::newRow("whole name") << QByteArray(".jpg") << true;
        QTest::newRow("gif") << QByteArray("a.GIF") << true;
        QTest::newRow("two points") << QByteArray("a.b.bmp") << true;
        QTest::newRow("jpeg") << QByteArray("a.jpeg") << false;
        QTest::newRow("backup") << QByteArray("a.jpg.bak") << false;
        QTest::newRow("no point") << QByteArray("jpg") << false;
        QTest::newRow("trailing point") << QByteArray("a.") << false;
        QTest::newRow("blank after") << QByteArray("a.jpg ") << false;
        QTest::newRow("full-width") << QByteArray("a.ｊｐｇ") << false;
        QTest::newRow("png") << QByteArray("a.png") << false;
    }
    void extension()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, wanted);
        const QByteArray filters[] = {".jpg", ".gif", ".bmp"};
        QCOMPARE(IsWantedExtension(name, filters), wanted);
        // With all three filters empty, no row is wanted; this is the state of a type whose check
        // box is off.
        const QByteArray none[] = {QByteArray(), QByteArray(), QByteArray()};
        QVERIFY(!IsWantedExtension(name, none));
    }

    // --- The walk -----------------------------------------------------------------------------------

    // Which names match, and that the result line carries date, size and full path.
    void listsWantedNames()
    {
        // Thirteen entries are created and six are expected: d.jpeg, e.jpg.bak, jpg and h. fail
        // the extension rule, f.gif and g.bmp belong to types that are switched off, and sub/k.txt
        // is not a picture.
        Tree tree;
        for (const char* name : {"a.jpg", "B.JPG", "c.Jpg", ".jpg", "d.jpeg", "e.jpg.bak", "jpg", "f.gif",
                                 "g.bmp", "h.", "sub/i.jpg", "sub/deeper/j.JPG", "sub/k.txt"})
            tree.File(QString::fromLatin1(name));
        Walk(tree.Root());
        const QStringList expected = {"/.jpg", "/B.JPG", "/a.jpg", "/c.Jpg", "/sub/deeper/j.JPG", "/sub/i.jpg"};
        QCOMPARE(ListedBelow(tree.Root()), expected);
        // The found and listed counts are equal when nothing fails; unmeasurableFileEndsTheWalk
        // shows the case where they differ by one.
        QCOMPARE(FormMain->FFoundCount, 6);
        QCOMPARE(FormMain->FListedCount, 6);
        QCOMPARE(Status(0), QStringLiteral("検索完了 : 6 件"));
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabList);
        // The stored root is the text after the root rule, so one separator has been added to the
        // temporary path.
        QCOMPARE(FormMain->FRootDir, tree.Root() + u'/');
        QCOMPARE(FormMain->FExtJpg, QStringLiteral(".jpg"));
        QVERIFY(FormMain->FExtGif.isEmpty());
        QVERIFY(FormMain->FExtBmp.isEmpty());
    }

    void resultLine()
    {
        Tree tree;
        tree.File(QStringLiteral("写真 1.jpg"), 34567);
        const QString path = tree.Path(QStringLiteral("写真 1.jpg"));
        // The modification time is set through an opened QFile, because QFileDevice::setFileTime
        // works only on an open file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime written(QDate(2002, 11, 5), QTime(23, 30));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        Walk(tree.Root());
        QCOMPARE(FormMain->ListImage->Count(), 1);
        // The line stores the path as encoded file name bytes, so the preview and the delete can
        // reach the file by the same bytes the walk used.
        QCOMPARE(FormMain->GetListPath(0), QFile::encodeName(path));
        // The line text is built from the modification date, the size in bytes (34567) and the
        // full path, using the same formatting helpers the program uses.
        QCOMPARE(QString::fromUtf8(FormMain->ListImage->Strings(0)),
                 FormatResultLine(ResultLineDate(QDate(2002, 11, 5)), 34567, path));
    }

    void typesSwitchedOn_data()
    {
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("gif");
        QTest::addColumn<bool>("bmp");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all off") << false << false << false << QStringList();
        QTest::newRow("gif only") << false << true << false << QStringList{"/b.GIF"};
        QTest::newRow("gif and bmp") << false << true << true << QStringList{"/b.GIF", "/c.bmp"};
        QTest::newRow("all on") << true << true << true << QStringList{"/a.jpg", "/b.GIF", "/c.bmp"};
    }
    void typesSwitchedOn()
    {
        QFETCH(bool, jpeg);
        QFETCH(bool, gif);
        QFETCH(bool, bmp);
        QFETCH(QStringList, listed);
        Tree tree;
        // d.png stays unlisted in every row, since no type covers it.
        for (const char* name : {"a.jpg", "b.GIF", "c.bmp", "d.png"})
            tree.File(QString::fromLatin1(name));
        SetTypes(jpeg, gif, bmp);
        Walk(tree.Root());
        QCOMPARE(ListedBelow(tree.Root()), listed);
        QCOMPARE(FormMain->FFoundCount, int(listed.size()));
        // An empty result shows the no-hit status text rather than the completion text with a
        // count of zero.
        QCOMPARE(Status(0), listed.isEmpty() ? QStringLiteral("検索該当なし")
                                             : QStringLiteral("検索完了 : %1 件").arg(listed.size()));
    }

    // Directories beginning with a point stay out, files beginning with one are tested.
    void hiddenEntries()
    {
        Tree tree;
        tree.File(QStringLiteral(".hidden/a.jpg"));
        tree.File(QStringLiteral(".b.jpg"));
        tree.File(QStringLiteral("sub/.c.jpg"));
        tree.File(QStringLiteral("sub/.deep/d.jpg"));
        Walk(tree.Root());
        // .hidden and sub/.deep are not entered, while .b.jpg and sub/.c.jpg are tested like any
        // other file.
        QCOMPARE(ListedBelow(tree.Root()), (QStringList{"/.b.jpg", "/sub/.c.jpg"}));
    }

    // Each directory's whole subtree is listed before the next entry of that directory.
    void depthFirst()
    {
        Tree tree;
        for (const char* dir : {"a", "a/x", "a/y", "b", "b/x", "c"})
            for (int i = 0; i < 4; ++i)
                tree.File(QStringLiteral("%1/%2.jpg").arg(QLatin1String(dir)).arg(i));
        for (int i = 0; i < 4; ++i)
            tree.File(QStringLiteral("%1.jpg").arg(i));
        Walk(tree.Root());
        const QStringList paths = ListedPaths();
        // 28 files: four in each of the six directories plus four at the root.
        QCOMPARE(paths.size(), 28);
        for (const char* dir : {"a/", "a/x/", "a/y/", "b/", "b/x/", "c/"}) {
            const QString prefix = tree.Path(QLatin1String(dir));
            qsizetype first = -1;
            qsizetype last = -1;
            // Finds the first and last list positions below the prefix; every line between them
            // must also start with the prefix, so each subtree forms one unbroken block, with "a/"
            // taking in a/x and a/y.
            for (qsizetype i = 0; i < paths.size(); ++i) {
                if (paths[i].startsWith(prefix)) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            for (qsizetype i = first; i <= last; ++i)
                QVERIFY2(paths[i].startsWith(prefix), qPrintable(paths[i] + " inside the block of " + prefix));
        }
    }

    void doubledSeparator()
    {
        Tree tree;
        tree.File(QStringLiteral("a.jpg"));
        tree.File(QStringLiteral("sub/b.jpg"));
        // A root given with a trailing separator gets a second one from the root rule, and the
        // listed paths keep both, for example the root followed by "//sub/b.jpg".
        Walk(tree.Root() + u'/');
        QStringList paths = ListedPaths();
        paths.sort();
        QCOMPARE(paths, (QStringList{tree.Root() + "//a.jpg", tree.Root() + "//sub/b.jpg"}));
    }

    // The empty root walks the process's current directory; the paths are relative to it.
    void emptyRootWalksCurrentDirectory()
    {
        Tree tree;
        tree.File(QStringLiteral("a.jpg"));
        tree.File(QStringLiteral("sub/b.jpg"));
        // The empty root has no separator added, so the paths are listed relative to the current
        // directory, without a leading separator.
        QVERIFY(QDir::setCurrent(tree.Root()));
        Walk(QString());
        QStringList paths = ListedPaths();
        paths.sort();
        QCOMPARE(paths, (QStringList{"a.jpg", "sub/b.jpg"}));
    }

    void missingOrEmptyRoot()
    {
        Tree tree;
        tree.Directory(QStringLiteral("empty"));
        // A root that does not exist and a root with no files both end in the no-hit status and
        // add no lines.
        Walk(tree.Path(QStringLiteral("none")));
        QCOMPARE(Status(0), QStringLiteral("検索該当なし"));
        Walk(tree.Path(QStringLiteral("empty")));
        QCOMPARE(Status(0), QStringLiteral("検索該当なし"));
        QCOMPARE(FormMain->ListImage->Count(), 0);
    }

    void keepOrClear_data()
    {
        // kekka is the item index of the keep-or-clear group: 0 keeps, giving 2 + 2 = 4 lines
        // after two walks, 1 clears to 2, and -1 (no item chosen) keeps as 0 does.
        QTest::addColumn<int>("kekka");
        QTest::addColumn<int>("lines");
        QTest::newRow("keep") << 0 << 4;
        QTest::newRow("clear") << 1 << 2;
        QTest::newRow("no item chosen keeps") << -1 << 4;
    }
    void keepOrClear()
    {
        QFETCH(int, kekka);
        QFETCH(int, lines);
        Tree tree;
        tree.File(QStringLiteral("a.jpg"));
        tree.File(QStringLiteral("b.jpg"));
        FormSetting->RadioKekka->SetItemIndex(kekka);
        Walk(tree.Root());
        // Selecting the first line before the second walk lets the check at the end confirm that
        // kept lines keep their selection.
        FormMain->ListImage->SetSelected(0, true);
        Walk(tree.Root());
        QCOMPARE(FormMain->ListImage->Count(), lines);
        QCOMPARE(Status(0), QStringLiteral("検索完了 : 2 件"));
        // The counts and the status cover only the latest walk, even when earlier lines are kept.
        QCOMPARE(FormMain->FFoundCount, 2);
        QCOMPARE(FormMain->FListedCount, 2);
        if (lines == 4)
            QVERIFY(FormMain->ListImage->Selected(0));
    }

    // Links to directories are never entered, so a loop ends; links to files are listed.
    void symbolicLinks()
    {
        Tree tree;
        tree.File(QStringLiteral("a/a.jpg"));
        // a/loop points back to the root and a/self to its own directory; if either were entered,
        // the walk would revisit the tree again and again.
        tree.Link(QStringLiteral("a/loop"), tree.Root());
        tree.Link(QStringLiteral("a/self"), QStringLiteral("."));
        // dir.jpg has a wanted extension but leads to a directory; it is neither listed nor
        // entered.
        tree.Link(QStringLiteral("dir.jpg"), tree.Path(QStringLiteral("a")));
        tree.Link(QStringLiteral("file.jpg"), tree.Path(QStringLiteral("a/a.jpg")));
        Walk(tree.Root());
        QCOMPARE(ListedBelow(tree.Root()), (QStringList{"/a/a.jpg", "/file.jpg"}));
    }

    // A name that is not UTF-8 is listed shown decoded, and its line keeps the file system's
    // own bytes, so the preview loads the file and the delete removes it.
    void nameThatIsNotUtf8_data()
    {
        // Each row pairs raw name bytes with the text expected to follow the root in the list
        // line; a '/' in the bytes means the first part is a directory.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.jpg") << QString::fromUtf8("caf\uFFFD.jpg");
        QTest::newRow("Shift-JIS name") << QByteArray("\x93\xfa\x96\x7b.jpg") << QString::fromUtf8("日本.jpg");
        QTest::newRow("Shift-JIS directory") << QByteArray("\x89\xe6\x91\x9c/a.jpg") << QString::fromUtf8("画像/a.jpg");
        QTest::newRow("bytes of neither") << QByteArray("\xff\xfe.jpg") << QString::fromUtf8("\uFFFD\uFFFD.jpg");
    }
    void nameThatIsNotUtf8()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        Tree tree;
        tree.File(QStringLiteral("b.jpg"));
        const QByteArray root = QFile::encodeName(tree.Root());
        // The path is built as raw bytes so the name reaches the file system unchanged by any
        // encoding.
        const QByteArray path = root + '/' + name;
        const QByteArray directory = name.contains('/') ? root + '/' + name.left(name.indexOf('/')) : QByteArray();
        // The temporary tree cannot remove names that are not UTF-8: they go here, whatever the outcome.
        const auto removeNames = qScopeGuard([&] {
            unlink(path.constData());
            if (!directory.isEmpty())
                rmdir(directory.constData());
        });
        if (!directory.isEmpty())
            QCOMPARE(mkdir(directory.constData(), 0755), 0);
        // A real 64 by 48 JPEG, so the preview can decode it and report its width and height.
        const QByteArray picture = PictureFixture::Encoded(64, 48, "jpg");
        // O_EXCL makes the create fail if the name already exists.
        const int file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(write(file, picture.constData(), picture.size()), picture.size());
        close(file);

        Walk(tree.Root());
        // Two files are found: b.jpg and the file with the raw name.
        QCOMPARE(FormMain->FFoundCount, 2);
        TListBox& list = *FormMain->ListImage;
        int line = -1;
        // Finds the line by comparing stored path bytes with the raw path; if several lines
        // matched, the last one would be kept.
        for (int i = 0; i < list.Count(); ++i)
            if (FormMain->GetListPath(i) == path)
                line = i;
        QVERIFY2(line >= 0, path.constData());
        const QString shownPath = tree.Root() + u'/' + shown;
        // The shown path comes last in the line, after a space that separates it from the date and
        // size.
        QVERIFY(QString::fromUtf8(list.Strings(line)).endsWith(u' ' + shownPath));

        list.SetSelected(line, true);
        // Clicking the selected line previews it; the status shows the decoded path, and the size
        // labels prove the picture was opened through its raw bytes.
        FormMain->ListImageClick(&list);
        QCOMPARE(Status(4), shownPath);
        QCOMPARE(FormMain->LabelWidth->text(), QStringLiteral("64"));
        QCOMPARE(FormMain->LabelHeight->text(), QStringLiteral("48"));

        // The delete removes the selected file; lstat failing shows the name itself is gone, and
        // only b.jpg's line remains, with no question or error raised.
        FormMain->Delete1Click(nullptr);
        struct stat facts;
        QCOMPARE(lstat(path.constData(), &facts), -1);
        QCOMPARE(list.Count(), 1);
        QCOMPARE(Status(0), QStringLiteral("削除完了 : 1 件"));
        QVERIFY(FDialogs->Questions.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // The delete reaches a listed file the way the walk did: through the root as it is named,
    // links and all, and through no directory below it that a symbolic link has taken the place
    // of since. Such a file is not deleted (what the link leads to stays) and keeps its line,
    // the error message naming it with the system's reason. A file whose own name is now a
    // link loses the link, as today: that name is what was listed.
    void deleteFollowsNoSwappedLink_data()
    {
        // change names the part of the real tree that is replaced by a link after the walk; "root"
        // instead walks through a link to the real tree, and "none" changes nothing.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("nothing changed") << "none" << true;
        QTest::newRow("root named through a link") << "root" << true;
        QTest::newRow("directory swapped for a link") << "top/sub" << false;
        QTest::newRow("directory above swapped for a link") << "top" << false;
        QTest::newRow("file swapped for a link") << "top/sub/b.jpg" << true;
    }
    void deleteFollowsNoSwappedLink()
    {
        QFETCH(QString, change);
        QFETCH(bool, deleted);
        Tree tree;
        tree.File(QStringLiteral("real/top/sub/b.jpg"));
        for (const QString& kept : {QStringLiteral("outside/top/sub/b.jpg"), QStringLiteral("outside/sub/b.jpg"), QStringLiteral("outside/b.jpg")})
            tree.File(kept);
        // Only the three path rows replace something below the root.
        const bool swaps = change != u"none" && change != u"root";
        // What the listed path leads to through the swapped-in link.
        const QString reached = tree.Path(QStringLiteral("outside/") + (swaps ? QStringLiteral("top/sub/b.jpg").mid(change.lastIndexOf(u'/') + 1) : QStringLiteral("b.jpg")));
        tree.Link(QStringLiteral("link"), tree.Path(QStringLiteral("real")));
        Walk(tree.Path(change == u"root" ? QStringLiteral("link") : QStringLiteral("real")));
        QCOMPARE(FormMain->ListImage->Count(), 1);
        const QString listed = QFile::decodeName(FormMain->GetListPath(0));
        if (swaps) {
            const QString swapped = tree.Path(QStringLiteral("real/") + change);
            // The real entry is moved aside rather than removed, and the link put in its place
            // points to the same last name under outside.
            QVERIFY(QFile::rename(swapped, swapped + QStringLiteral(".orig")));
            tree.Link(QStringLiteral("real/") + change, tree.Path(QStringLiteral("outside/") + change.section(u'/', -1)));
        }

        FormMain->ListImage->SetSelected(0, true);
        FormMain->Delete1Click(nullptr);
        // Whatever the swapped-in link leads to is never removed, including in the file row, where
        // only the link itself goes.
        QVERIFY(QFileInfo::exists(reached));
        // A listed name that was not deleted either still exists or is a link; isSymLink also
        // covers a link whose target is missing.
        QCOMPARE(QFileInfo(listed).isSymLink() || QFileInfo::exists(listed), !deleted);
        QCOMPARE(FormMain->ListImage->Count(), deleted ? 0 : 1);
        QCOMPARE(Status(0), QStringLiteral("削除完了 : %1 件").arg(deleted ? 1 : 0));
        if (deleted) {
            QVERIFY(FDialogs->Questions.isEmpty());
            return;
        }
        QCOMPARE(FDialogs->Questions.size(), 1);
        // A refused delete is reported as a question naming the listed path, with the system's
        // text for ELOOP as the reason.
        QCOMPARE(FDialogs->Questions[0].Text, QStringLiteral("ﾌｧｲﾙ %1 を削除できません (%2)").arg(listed, qt_error_string(ELOOP)));
    }

    void unreadableDirectorySkipped()
    {
        if (IsRoot())
            QSKIP("permissions do not stop root from reading a directory");
        Tree tree;
        tree.File(QStringLiteral("a.jpg"));
        tree.File(QStringLiteral("closed/b.jpg"));
        // Removing every permission from the directory keeps the walk from reading it.
        QVERIFY(QFile::setPermissions(tree.Path(QStringLiteral("closed")), QFileDevice::Permissions()));
        Walk(tree.Root());
        // Permissions are restored before the comparison, so the temporary tree can still be
        // removed even when the comparison fails.
        QFile::setPermissions(tree.Path(QStringLiteral("closed")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ListedBelow(tree.Root()), QStringList{"/a.jpg"});
    }

    // A matching file that cannot be measured ends the walk in the standard error box through
    // the start event: the lines so far stay, the count includes the failing file, the status
    // keeps the start text and the stop sign stays red.
    void unmeasurableFileEndsTheWalk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dangling link") << "link";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("no read permission") << "mode";
    }
    void unmeasurableFileEndsTheWalk()
    {
        QFETCH(QString, kind);
        if (kind == u"mode" && IsRoot())
            QSKIP("permissions do not stop root from opening a file");
        Tree tree;
        // Twenty measurable files share the directory with the bad one; since the order in which
        // they are read is not fixed, the checks below compare the counts with each other rather
        // than with fixed numbers.
        for (int i = 0; i < 20; ++i)
            tree.File(QStringLiteral("sub/%1.jpg").arg(i));
        const QString bad = tree.Path(QStringLiteral("sub/bad.jpg"));
        if (kind == u"link")
            tree.Link(QStringLiteral("sub/bad.jpg"), tree.Path(QStringLiteral("gone")));
        else if (kind == u"fifo")
            QCOMPARE(mkfifo(QFile::encodeName(bad).constData(), 0644), 0);
        else {
            tree.File(QStringLiteral("sub/bad.jpg"));
            QVERIFY(QFile::setPermissions(bad, QFileDevice::Permissions()));
        }
        // An earlier line stays, as every line the walk added before the failure.
        FormSetting->RadioKekka->SetItemIndex(0);
        FormMain->AddResultLine(QStringLiteral("02/11/05"), 1, "earlier");
        FormMain->ComboDirectory->setEditText(tree.Root());
        // The walk started by the button reports its failure later, so the test waits with
        // QTRY_COMPARE for the single error.
        FormMain->BtTansaku->click();
        QTRY_COMPARE(FDialogs->Errors.size(), 1);
        QVERIFY2(FDialogs->Errors[0].contains(bad), qPrintable(FDialogs->Errors[0]));
        // The failing file is counted as found but not listed, and the list holds every listed
        // line plus the earlier one.
        QCOMPARE(FormMain->FListedCount, FormMain->FFoundCount - 1);
        QCOMPARE(FormMain->ListImage->Count(), FormMain->FListedCount + 1);
        QCOMPARE(FormMain->GetListPath(0), QByteArray("earlier"));
        for (const QString& path : ListedPaths().mid(1))
            QVERIFY(path != bad);
        QCOMPARE(Status(0), QStringLiteral("探索開始..."));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 8);
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    void measureFileSize()
    {
        Tree tree;
        tree.File(QStringLiteral("a.jpg"), 1234);
        const QString path = tree.Path(QStringLiteral("a.jpg"));
        // Opened for reading only, a read-only file measures.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // A 1234-byte read-only file measures 1234.
        QCOMPARE(FormMain->MeasureFileSize(path), qint64(1234));
        // A missing file and a directory both raise EInOutError instead of returning a size.
        QVERIFY_THROWS_EXCEPTION(EInOutError, FormMain->MeasureFileSize(tree.Path(QStringLiteral("none.jpg"))));
        QVERIFY_THROWS_EXCEPTION(EInOutError, FormMain->MeasureFileSize(tree.Root()));
    }

    // --- Choosing the root ----------------------------------------------------------------------

    void chooseDirectory()
    {
        Tree tree;
        tree.Directory(QStringLiteral("Pics"));
        tree.Directory(QStringLiteral("other"));
        const QString pics = tree.Path(QStringLiteral("Pics"));
        const QString other = tree.Path(QStringLiteral("other"));
        FormMain->ComboDirectory->clear();
        // The click is queued before the chooser opens, so it fires inside the chooser's modal
        // event loop; Button2 accepts the chosen directory and Button1 cancels.
        const auto choose = [&](const QString& directory, QPushButton* button) {
            FormSelectDir->DirectoryListBox1->SetDirectory(directory);
            QTimer::singleShot(0, button, [button] { button->click(); });
            FormMain->BtDirectory->click();
        };
        choose(pics, FormSelectDir->Button2);
        QCOMPARE(FormMain->ComboDirectory->currentText(), pics);
        // Accepting copies the path into both the combo box and the settings start field, and
        // switches on history recording.
        QCOMPARE(FormSetting->EditStart->text(), pics);
        QVERIFY(FormMain->FRecordHistory);
        choose(other, FormSelectDir->Button2);
        choose(pics, FormSelectDir->Button2);
        // A directory chosen again moves to the top instead of being added twice: pics, other,
        // pics leaves pics then other.
        QCOMPARE(FormMain->ComboDirectory->count(), 2);
        QCOMPARE(FormMain->ComboDirectory->itemText(0), pics);
        QCOMPARE(FormMain->ComboDirectory->itemText(1), other);

        // Cancelling changes nothing.
        FormSetting->EditStart->setText(QStringLiteral("kept"));
        choose(other, FormSelectDir->Button1);
        QCOMPARE(FormMain->ComboDirectory->currentText(), pics);
        QCOMPARE(FormSetting->EditStart->text(), QStringLiteral("kept"));
        QCOMPARE(FormMain->ComboDirectory->itemText(0), pics);

        // The menu item opens the chooser also for the WWW target.
        FormMain->FWebTarget = true;
        FormMain->ApplySearchTarget();
        FormSelectDir->DirectoryListBox1->SetDirectory(other);
        QTimer::singleShot(0, FormSelectDir->Button2, [] { FormSelectDir->Button2->click(); });
        // The menu item opens the chooser even with the WWW target selected, and the choice goes
        // to the top of the history.
        FormMain->D1->trigger();
        QCOMPARE(FormMain->ComboDirectory->currentText(), other);
        QCOMPARE(FormMain->ComboDirectory->itemText(0), other);
    }

    // A text already in the list in another letter case moves up with its old case; the box
    // takes the new one.
    void historyIgnoresCase()
    {
        FormMain->ComboDirectory->clear();
        // Set to true, as an accepted choice in the chooser leaves it.
        FormMain->FRecordHistory = true;
        for (const char* entry : {"/data/Pics", "/data/b", "/data/c"})
            FormMain->AddDirectoryHistory(QString::fromLatin1(entry));
        FormMain->ComboDirectory->setEditText(QStringLiteral("typed"));
        // Each entry goes to the top, giving c, b, Pics; the new text matches "/data/Pics"
        // regardless of case, so that entry moves to the top with its old spelling and no fourth
        // entry is added.
        FormMain->AddDirectoryHistory(QStringLiteral("/DATA/pics"));
        QCOMPARE(FormMain->ComboDirectory->count(), 3);
        QCOMPARE(FormMain->ComboDirectory->itemText(0), QStringLiteral("/data/Pics"));
        QCOMPARE(FormMain->ComboDirectory->itemText(1), QStringLiteral("/data/c"));
        QCOMPARE(FormMain->ComboDirectory->itemText(2), QStringLiteral("/data/b"));
        QCOMPARE(FormMain->ComboDirectory->currentText(), QStringLiteral("typed"));
    }
};

QTEST_MAIN(TestDiskSearch)
#include "tst_disksearch.moc"
