// The directory chooser: placement and last directory in the store, the linked file-system
// controls, the modal results, and the drives read from the mount table.
#include "CaptionFit.h"
#include "DialogDouble.h"
#include "KvCommon.h"
#include "KvPlacement.h"
#include "KvSelDir.h"
#include "MountTable.h"
#include "TDirectoryListBox.h"
#include "TDriveComboBox.h"
#include "TFileListBox.h"
#include "TFilterComboBox.h"

#include <QDir>
#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString Window = QStringLiteral("Window");

void Touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QString Stored(const QString& name)
{
    return TRegIniFile(KelvraKey).ReadString(Window, name, QStringLiteral("<missing>"));
}

void Store(const QString& name, const QString& value)
{
    TRegIniFile store(KelvraKey);
    store.WriteString(Window, name, value);
    store.Free();
}

QStringList FileNames(const TFileListBox* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

QTreeWidgetItem* DirectoryItem(TDirectoryListBox* list, const QString& name)
{
    const auto items = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.last();
}

// A double-click as the window system delivers it: a click, then a press that is a double-click.
void DoubleClick(TDirectoryListBox* list, QTreeWidgetItem* item)
{
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs the chooser modally and presses button once it is up; gives the modal result.
int ShowModalAndPress(TFormSelectDir* chooser, QPushButton* button)
{
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    return chooser->ShowModal();
}

} // namespace

class TestSelectDir : public QObject {
    Q_OBJECT

    QString FStartDir;
    std::unique_ptr<QTemporaryDir> FRoot;

    // The suite's own tree: images of each kind (one with an upper-case extension), files that
    // are no images, a hidden file and hidden directory, two subdirectories.
    QString Root() const { return QDir(FRoot->path()).canonicalPath(); }

private slots:
    void initTestCase() { FStartDir = QDir::currentPath(); }

    void init()
    {
        QFile::remove(TRegIniFile(KelvraKey).FileName());
        FRoot = std::make_unique<QTemporaryDir>();
        QVERIFY(FRoot->isValid());
        const QDir root(Root());
        for (const char* name : {"a.jpg", "B.JPG", "c.gif", "d.bmp", "e.png", "f.jpeg", "noext", ".hidden.jpg"})
            Touch(root.filePath(QLatin1String(name)));
        QVERIFY(root.mkdir(QStringLiteral("sub")));
        QVERIFY(root.mkdir(QStringLiteral("Other")));
        QVERIFY(root.mkdir(QStringLiteral(".secret")));
        Touch(root.filePath(QStringLiteral("sub/inner.gif")));
        QVERIFY(QDir::setCurrent(Root()));
    }

    void cleanup()
    {
        QDir::setCurrent(FStartDir);
        FRoot.reset();
    }

    void firstRunOpensAtDesignPlaceInCurrentDirectory()
    {
        TFormSelectDir chooser;
        QCOMPARE(chooser.pos(), QPoint(105, 85));
        QCOMPARE(chooser.size(), QSize(328, 349));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("ディレクトリ選択"));
        QCOMPARE(chooser.DirectoryListBox1->Directory(), Root());
        QCOMPARE(FileNames(chooser.FileListBox1), QStringList({"a.jpg", "B.JPG", "c.gif", "d.bmp"}));
        QCOMPARE(chooser.FileEdit->text(), QStringLiteral("*.jpg;*.gif;*.bmp"));
        QCOMPARE(chooser.DriveComboBox1->Drive(), VolumeOf(MountedVolumes(), Root()));
        // Subdirectories are listed below the current one; hidden ones are not.
        QTreeWidgetItem* current = chooser.DirectoryListBox1->currentItem();
        QCOMPARE(current->text(0), QDir(Root()).dirName());
        QCOMPARE(current->childCount(), 2);
        QCOMPARE(current->child(0)->text(0), QStringLiteral("Other"));
        QCOMPARE(current->child(1)->text(0), QStringLiteral("sub"));
    }

    void openingDirectoryMakesItCurrentAndFileListFollows_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("double-click") << false;
        QTest::newRow("Enter") << true;
    }
    void openingDirectoryMakesItCurrentAndFileListFollows()
    {
        QFETCH(bool, byKey);
        TFormSelectDir chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        TDirectoryListBox* list = chooser.DirectoryListBox1;
        QTreeWidgetItem* sub = DirectoryItem(list, QStringLiteral("sub"));
        QVERIFY(sub);
        if (byKey) {
            list->setFocus();
            list->setCurrentItem(sub);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            DoubleClick(list, sub);
        }
        const QString subPath = Root() + QStringLiteral("/sub");
        QCOMPARE(list->Directory(), subPath);
        QCOMPARE(QDir::currentPath(), subPath);
        QCOMPARE(FileNames(chooser.FileListBox1), QStringList({"inner.gif"}));

        // Up again through the parent's item in the path.
        QTreeWidgetItem* parent = DirectoryItem(list, QDir(Root()).dirName());
        DoubleClick(list, parent);
        QCOMPARE(list->Directory(), Root());
        QCOMPARE(QDir::currentPath(), Root());
    }

    void filterAndFileEditFollowTheirLinks()
    {
        TFormSelectDir chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        TFilterComboBox* filter = chooser.FilterComboBox1;
        QCOMPARE(filter->count(), 5);
        QCOMPARE(filter->itemText(0), QStringLiteral("Image Files (*.jpg;*.gif;*.bmp)"));
        QCOMPARE(filter->itemText(4), QStringLiteral("All Files (*.*)"));

        filter->setCurrentIndex(2);
        QCOMPARE(chooser.FileListBox1->Mask(), QStringLiteral("*.gif"));
        QCOMPARE(FileNames(chooser.FileListBox1), QStringList({"c.gif"}));
        QCOMPARE(chooser.FileEdit->text(), QStringLiteral("*.gif"));

        // "*.*" means every file, also one without an extension; hidden files stay out.
        filter->setCurrentIndex(4);
        QCOMPARE(FileNames(chooser.FileListBox1),
                 QStringList({"a.jpg", "B.JPG", "c.gif", "d.bmp", "e.png", "f.jpeg", "noext"}));

        // A selected file shows in the edit box and does not change the result.
        TFileListBox* files = chooser.FileListBox1;
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(4)).center());
        QCOMPARE(chooser.FileEdit->text(), QStringLiteral("e.png"));
        QCOMPARE(chooser.DirectoryListBox1->Directory(), Root());
    }

    // Every caption of the chooser can be read whole in the fonts we ship.
    void captionsAreWhole()
    {
        TFormSelectDir chooser;
        chooser.show();
        const QStringList cut = CutCaptions(chooser);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void buttonsGiveTheirModalResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("閉じる") << "Button2" << int(mrOk);
        QTest::newRow("ｷｬﾝｾﾙ") << "Button1" << int(mrCancel);
    }
    void buttonsGiveTheirModalResults()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TFormSelectDir chooser;
        auto* pushButton = chooser.findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QCOMPARE(ShowModalAndPress(&chooser, pushButton), result);
        QVERIFY(!chooser.isVisible());
    }

    void closeBoxAndEscapeCancel()
    {
        TFormSelectDir chooser;
        QTimer::singleShot(0, &chooser, [&chooser] { chooser.close(); });
        QCOMPARE(chooser.ShowModal(), int(mrCancel));
        // One chooser runs modally twice on the same object, first closed by the close box, then
        // by Escape; both runs end as cancel.
        QTimer::singleShot(0, &chooser, [&chooser] { QTest::keyClick(&chooser, Qt::Key_Escape); });
        QCOMPARE(chooser.ShowModal(), int(mrCancel));
    }

    // Enter in the directory list opens a directory; it must not close the chooser.
    void enterDoesNotClose()
    {
        TFormSelectDir chooser;
        // Runs inside the modal loop: Enter on the list, a check that the chooser is still shown,
        // then Button2 to end the loop with mrOk.
        QTimer::singleShot(0, &chooser, [&chooser] {
            QTest::keyClick(chooser.DirectoryListBox1, Qt::Key_Return);
            QVERIFY(chooser.isVisible());
            QTest::mouseClick(chooser.Button2, Qt::LeftButton);
        });
        QCOMPARE(chooser.ShowModal(), int(mrOk));
    }

    void cancelAfterBrowsingStillStoresTheDirectory()
    {
        // Built before the chooser moves the working directory, from the canonical root.
        const QString subPath = Root() + QStringLiteral("/sub");
        {
            TFormSelectDir chooser;
            // A negative left and an outer size of 400 by 420 are set before the run, so the store
            // must keep them as they are.
            chooser.move(-8, 40);
            SetOuterSize(chooser, {400, 420});
            QTimer::singleShot(0, &chooser, [&chooser] {
                // A relative name, resolved against the working directory Root, moves the tree
                // into sub before the cancel.
                chooser.DirectoryListBox1->SetDirectory(QStringLiteral("sub"));
                QTest::mouseClick(chooser.Button1, Qt::LeftButton);
            });
            QCOMPARE(chooser.ShowModal(), int(mrCancel));
            // Within the run the chooser stays where the cancel left it.
            QCOMPARE(chooser.DirectoryListBox1->Directory(), subPath);
        }
        // Read after the inner scope has destroyed the chooser; the directory is stored although
        // the run was cancelled.
        QCOMPARE(Stored(QStringLiteral("fmSelectDir.Directory")), subPath);
        QCOMPARE(Stored(QStringLiteral("fmSelectDir.Left")), QStringLiteral("-8"));
        QCOMPARE(Stored(QStringLiteral("fmSelectDir.Top")), QStringLiteral("40"));
        // Width and height are the outer frame size given to SetOuterSize above, not the client
        // size.
        QCOMPARE(Stored(QStringLiteral("fmSelectDir.Width")), QStringLiteral("400"));
        QCOMPARE(Stored(QStringLiteral("fmSelectDir.Height")), QStringLiteral("420"));

        // The next start opens there, with the stored placement.
        QVERIFY(QDir::setCurrent(FStartDir));
        TFormSelectDir next;
        QCOMPARE(next.DirectoryListBox1->Directory(), subPath);
        QCOMPARE(QDir::currentPath(), subPath);
        QCOMPARE(next.pos(), QPoint(-8, 40));
        // The stored size is applied to the frame, matching SetOuterSize above.
        QCOMPARE(next.frameGeometry().size(), QSize(400, 420));
        QCOMPARE(FileNames(next.FileListBox1), QStringList({"inner.gif"}));
    }

    void storedDirectoryThatDoesNotOpenIsIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        // Three values the chooser can't open: an absent absolute path, a file relative to the
        // tree, and an empty string; each falls back to the working directory without an error
        // box.
        QTest::newRow("missing") << "/no/such/directory";
        QTest::newRow("a file") << "a.jpg";
        QTest::newRow("empty") << "";
    }
    void storedDirectoryThatDoesNotOpenIsIgnored()
    {
        QFETCH(QString, stored);
        Store(QStringLiteral("fmSelectDir.Directory"), stored);
        // Collects dialogs instead of showing them; its Errors list stays empty when no error is
        // reported.
        DialogDouble dialogs;
        TFormSelectDir chooser;
        QCOMPARE(chooser.DirectoryListBox1->Directory(), Root());
        QCOMPARE(QDir::currentPath(), Root());
        QVERIFY(dialogs.Errors.isEmpty());
    }

    void junkPlacementGivesDesignPlacement()
    {
        // Left "left" is no number and Width "12 " has a trailing blank, so both keep their design
        // values 105 and 328; Top "0x20" is read as hexadecimal 32, and Height, not stored, stays
        // 349.
        Store(QStringLiteral("fmSelectDir.Left"), QStringLiteral("left"));
        Store(QStringLiteral("fmSelectDir.Width"), QStringLiteral("12 "));
        Store(QStringLiteral("fmSelectDir.Top"), QStringLiteral("0x20"));
        TFormSelectDir chooser;
        QCOMPARE(chooser.pos(), QPoint(105, 32));
        QCOMPARE(chooser.size(), QSize(328, 349));
    }

    // A directory made while the chooser was hidden shows the next time it opens.
    void showingReadsTheDirectoryAnew()
    {
        // Built before the new directory and file exist; they show after ShowModal, so the
        // contents are read again at showing, not only at construction.
        TFormSelectDir chooser;
        QVERIFY(QDir(Root()).mkdir(QStringLiteral("later")));
        Touch(QDir(Root()).filePath(QStringLiteral("late.bmp")));
        // Cancel at once; only the re-read on showing matters here.
        QTimer::singleShot(0, &chooser, [&chooser] { QTest::mouseClick(chooser.Button1, Qt::LeftButton); });
        chooser.ShowModal();
        QVERIFY(DirectoryItem(chooser.DirectoryListBox1, QStringLiteral("later")));
        QVERIFY(FileNames(chooser.FileListBox1).contains(QStringLiteral("late.bmp")));
    }

    void choosingDriveMovesTheTree()
    {
        DialogDouble dialogs;
        TFormSelectDir chooser;
        chooser.show();
        TDriveComboBox* drives = chooser.DriveComboBox1;
        // The root is the first entry of the drive box.
        QCOMPARE(drives->itemText(0), QStringLiteral("/"));
        // Choose the first entry, "/", in the dropped-down list.
        drives->showPopup();
        QAbstractItemView* view = drives->view();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        QCOMPARE(drives->Drive(), QStringLiteral("/"));
        // Choosing the drive moves the tree and the working directory to it, with no error box.
        QCOMPARE(chooser.DirectoryListBox1->Directory(), QStringLiteral("/"));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QVERIFY(dialogs.Errors.isEmpty());
    }

    // MountedVolumes is fed a hand-written table in the mount-table format, so the test controls
    // every entry, under a temporary base with two directories and one plain file.
    void mountTableGivesRootAndRealVolumes()
    {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        QVERIFY(QDir(base).mkpath(QStringLiteral("disk one")));
        QVERIFY(QDir(base).mkpath(QStringLiteral("usb")));
        Touch(base + QStringLiteral("/hosts"));
        QString table;
        const auto line = [&table](const QString& device, const QString& path, const QString& type) {
            // Each line has six fields: device, mount point, type, options "rw" and two zeros.
            table += device + QLatin1Char(' ') + path + QLatin1Char(' ') + type + QStringLiteral(" rw 0 0\n");
        };
        line(QStringLiteral("overlay"), QStringLiteral("/"), QStringLiteral("overlay"));
        // proc, sysfs and the tmpfs mounts are left out of the result.
        line(QStringLiteral("proc"), QStringLiteral("/proc"), QStringLiteral("proc"));
        line(QStringLiteral("sysfs"), QStringLiteral("/sys"), QStringLiteral("sysfs"));
        line(QStringLiteral("tmpfs"), QStringLiteral("/dev/shm"), QStringLiteral("tmpfs"));
        line(QStringLiteral("tmpfs"), QStringLiteral("/run/user/1000"), QStringLiteral("tmpfs"));
        // The cgroup2 mount is left out; its path still appears once, through the vfat device
        // below.
        line(QStringLiteral("cgroup2"), base + QStringLiteral("/usb"), QStringLiteral("cgroup2"));
        line(QStringLiteral("/dev/sdb1"), base + QStringLiteral("/usb"), QStringLiteral("vfat"));
        // \040 is the table's escape for a blank, read back as "disk one"; the entry is listed
        // twice but appears once in the result.
        line(QStringLiteral("/dev/sda2"), base + QStringLiteral("/disk\\040one"), QStringLiteral("ext4"));
        line(QStringLiteral("/dev/sda2"), base + QStringLiteral("/disk\\040one"), QStringLiteral("ext4"));
        // A mount point that is a file and one that does not exist are both left out.
        line(QStringLiteral("/dev/sda1"), base + QStringLiteral("/hosts"), QStringLiteral("ext4"));
        line(QStringLiteral("/dev/sdc1"), base + QStringLiteral("/gone"), QStringLiteral("ext4"));
        const QString file = dir.filePath(QStringLiteral("mounts"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(table.toUtf8());
        }
        const QStringList volumes = MountedVolumes(file);
        // The result is not in table order: disk one comes before usb although the table lists usb
        // first.
        QCOMPARE(volumes, QStringList({"/", base + "/disk one", base + "/usb"}));
        // VolumeOf takes the volume that contains the path: base/usb/photos lies under base/usb,
        // while base/usbx only shares a text prefix with it and so falls back to "/".
        QCOMPARE(VolumeOf(volumes, base + QStringLiteral("/usb/photos")), base + QStringLiteral("/usb"));
        QCOMPARE(VolumeOf(volumes, base + QStringLiteral("/usbx")), QStringLiteral("/"));
        QCOMPARE(VolumeOf(volumes, QStringLiteral("/")), QStringLiteral("/"));
        // An absent table file still gives the root alone.
        QCOMPARE(MountedVolumes(dir.filePath(QStringLiteral("no table"))), QStringList({"/"}));
    }
};

QTEST_MAIN(TestSelectDir)
#include "tst_selectdir.moc"
