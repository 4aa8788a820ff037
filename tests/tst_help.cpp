// The help window: the help program's command line, the finder with contents and keyword index,
// a missing file, and the help file that the build puts beside the program.
#include "THelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// A help file long enough to scroll, with headings on three levels and a keyword index.
QByteArray SampleHelp()
{
    // The title element is what the window is expected to show as its title. Each group of 80
    // paragraphs makes the document scroll, so moves to the "first" and "deep" anchors can be told
    // apart.
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>見本のヘルプ</title></head><body>"
                      "<h1>見本</h1><h2><a name=\"first\">最初の章</a></h2>";
    for (int i = 0; i < 80; ++i)
        html += "<p>本文の行です。</p>";
    html += "<h3><a name=\"deep\">小さな節</a></h3>";
    for (int i = 0; i < 80; ++i)
        html += "<p>さらに本文です。</p>";
    // Each link in the index section becomes a keyword whose target is its href. Two keywords lead
    // to the same anchor, #deep.
    html += "<h2><a name=\"index\">キーワード索引</a></h2>"
            "<p><a href=\"#first\">あいさつ</a><br><a href=\"#deep\">節の話</a><br><a href=\"#deep\">ふかい話</a></p>"
            "</body></html>";
    return html;
}

// Flattens the tree three levels deep into one list, indenting each level by two more spaces, so
// that a single comparison checks both the texts and their nesting. Deeper items are not listed.
QStringList TopLevelAndChildren(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        texts << top->text(0);
        for (int j = 0; j < top->childCount(); ++j) {
            texts << QStringLiteral("  ") + top->child(j)->text(0);
            for (int k = 0; k < top->child(j)->childCount(); ++k)
                texts << QStringLiteral("    ") + top->child(j)->child(k)->text(0);
        }
    }
    return texts;
}

// Item texts in list order, which is the order the tests compare against.
QStringList Keywords(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The anchor names that the document defines.
QSet<QString> Anchors(const QTextDocument* document)
{
    // Anchor names from the name attribute of <a> are kept in the character formats of the text
    // fragments, so every fragment of every block is visited.
    QSet<QString> names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names.insert(name);
    return names;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    // Path of the sample help file, written once by initTestCase and removed along with FDir.
    QString FSample;

    // HelpWindow() gives null until a help window has been made. qFatal stops the whole run, since
    // every later step would use the window.
    THelpWindow& Window()
    {
        THelpWindow* window = HelpWindow();
        if (!window)
            qFatal("no help window");
        return *window;
    }
    // Finds a descendant of the window by object name; it gives null if there is none.
    template <typename T> T* Child(const char* name) { return Window().findChild<T*>(QLatin1String(name)); }

private slots:
    // Runs once before all tests; every test then shows the same sample file.
    void initTestCase()
    {
        // The sample lies in a directory with a blank in its name, as an installed program may.
        QVERIFY(QDir(FDir.path()).mkdir(QStringLiteral("with blank")));
        FSample = FDir.filePath(QStringLiteral("with blank/Kelvra.HLP"));
        QFile file(FSample);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes, and so writes out, when it leaves scope at the end of this function.
        file.write(SampleHelp());
    }

    void notAHelpCommand_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("another program") << QStringLiteral("notepad ") + QStringLiteral("/tmp/a.HLP");
        // The help program's name counts only as a whole word, so a longer word that starts with
        // it is refused.
        QTest::newRow("help program's name inside a word") << QStringLiteral("Winhelper /tmp/a.HLP");
        QTest::newRow("empty") << QString();
    }
    void notAHelpCommand()
    {
        QFETCH(QString, commandLine);
        // The command is declined, and no help window may become visible because of it; the window
        // may not even exist yet.
        QVERIFY(!RunHelpCommand(commandLine));
        QVERIFY(!HelpWindow() || !HelpWindow()->isVisible());
    }

    void commandLineOpensFileAtStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("as the main window passes it") << QStringLiteral("Winhelp ") << false;
        // Together with the next rows: the program name is matched without regard to case, may
        // carry an extension, and may have blanks around it.
        QTest::newRow("lower case") << QStringLiteral("winhelp ") << false;
        QTest::newRow("with extension and blanks") << QStringLiteral("  WINHELP.EXE   ") << false;
        QTest::newRow("quoted path") << QStringLiteral("Winhelp ") << true;
    }
    void commandLineOpensFileAtStart()
    {
        QFETCH(QString, program);
        QFETCH(bool, quoted);
        // Closes the window left by the previous row, so that each row checks that the command
        // shows it again.
        if (HelpWindow())
            HelpWindow()->close();
        // The sample's directory has a blank in its name. The unquoted rows therefore expect
        // everything after the program name to be taken as the path, and the quoted row expects
        // the quotes to be removed.
        const QString path = quoted ? QLatin1Char('"') + FSample + QLatin1Char('"') : FSample;
        QVERIFY(RunHelpCommand(program + path));
        THelpWindow& window = Window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // FileName is the path without quotes in every row.
        QCOMPARE(window.FileName(), FSample);
        QVERIFY(window.FileFound());
        QCOMPARE(window.windowTitle(), QStringLiteral("見本のヘルプ"));
        QVERIFY(window.Browser()->toPlainText().startsWith(QStringLiteral("見本")));
        // A newly opened file starts at its top.
        QCOMPARE(window.Browser()->verticalScrollBar()->value(), 0);
    }

    void startAfterScrolling()
    {
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp ") + FSample));
        THelpWindow& window = Window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = window.Browser()->verticalScrollBar();
        // Needs a document long enough to scroll; SampleHelp's 160 paragraphs provide that.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Running the command again for the same file brings the view back to the top.
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp ") + FSample));
        QCOMPARE(bar->value(), 0);
        bar->setValue(bar->maximum());
        // The start button does the same.
        QTest::mouseClick(Child<QWidget>("HelpStartButton"), Qt::LeftButton);
        QCOMPARE(bar->value(), 0);
    }

    void finderShowsContentsAndIndex()
    {
        ShowHelpFinder(FSample);
        THelpWindow& window = Window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.FinderVisible());
        QVERIFY(Child<QWidget>("HelpFinder")->isVisible());
        // The finder opens on its second tab, index 1, the keyword index.
        QCOMPARE(Child<QTabWidget>("HelpFinder")->currentIndex(), 1);
        // QTRY_COMPARE, because keyboard focus reaches the keyword field only through the event
        // loop.
        QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>("HelpKeyword"));

        const QStringList contents{QStringLiteral("見本"), QStringLiteral("  最初の章"),
                                   QStringLiteral("    小さな節"), QStringLiteral("  キーワード索引")};
        QCOMPARE(TopLevelAndChildren(Child<QTreeWidget>("HelpContents")), contents);
        auto* keywords = Child<QListWidget>("HelpKeywords");
        QCOMPARE(Keywords(keywords),
                 (QStringList{QStringLiteral("あいさつ"), QStringLiteral("節の話"), QStringLiteral("ふかい話")}));

        // Typing picks the first keyword that begins so; Enter shows its place.
        QScrollBar* bar = window.Browser()->verticalScrollBar();
        bar->setValue(0);
        // Key events with no key code but with text stand for typed characters. After both, the
        // field holds the two characters, and only one keyword begins with them.
        for (const QString& typed : {QStringLiteral("ふ"), QStringLiteral("か")}) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(Child<QLineEdit>("HelpKeyword"), &key);
        }
        QCOMPARE(keywords->currentItem()->text(), QStringLiteral("ふかい話"));
        QTest::keyClick(Child<QLineEdit>("HelpKeyword"), Qt::Key_Return);
        // Enter jumps to the #deep anchor, below the top of the document.
        QTRY_VERIFY(bar->value() > 0);
        const int deep = bar->value();

        // A contents entry shows its heading.
        auto* tree = Child<QTreeWidget>("HelpContents");
        // The first child of the top item is the "first" heading, which lies above "deep".
        const QTreeWidgetItem* first = tree->topLevelItem(0)->child(0);
        // The emit stands in for activating the item with the keyboard or the mouse.
        emit tree->itemActivated(const_cast<QTreeWidgetItem*>(first), 0);
        QVERIFY(bar->value() > 0 && bar->value() < deep);

        // Back returns to where the keyword led from, in the same document.
        QVERIFY(window.Browser()->isBackwardAvailable());
        QTest::mouseClick(Child<QWidget>("HelpBackButton"), Qt::LeftButton);
        // One click goes back to 0, so the contents jump is expected to leave no history step of
        // its own between 0 and the keyword jump.
        QTRY_COMPARE(bar->value(), 0);
        QVERIFY(window.Browser()->toPlainText().startsWith(QStringLiteral("見本")));
    }

    void finderButtonHidesAndShowsFinder()
    {
        ShowHelpFinder(FSample);
        auto* button = Child<QAbstractButton>("HelpFinderButton");
        // The finder button is checked while the finder is shown.
        QVERIFY(button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!Window().FinderVisible());
        QVERIFY(!Child<QWidget>("HelpFinder")->isVisible());
        // Showing the file keeps the finder as the user left it.
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp ") + FSample));
        QVERIFY(!Window().FinderVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(Child<QWidget>("HelpFinder")->isVisible());
    }

    void missingFile()
    {
        const QString missing = FDir.filePath(QStringLiteral("Nothing.HLP"));
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp ") + missing));
        THelpWindow& window = Window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.FileFound());
        // The page shown for a missing file names the path that was asked for.
        QVERIFY(window.Browser()->toPlainText().contains(QStringLiteral("見つかりません")));
        QVERIFY(window.Browser()->toPlainText().contains(missing));
        // The contents tree still has one top item when there is no file, and the index has no
        // keywords.
        QCOMPARE(Child<QTreeWidget>("HelpContents")->topLevelItemCount(), 1);
        QCOMPARE(Child<QListWidget>("HelpKeywords")->count(), 0);
        ShowHelpFinder(missing);
        // Enter in the keyword field with an empty index; only that the run goes on is checked.
        QTest::keyClick(Child<QLineEdit>("HelpKeyword"), Qt::Key_Return);
        // The command with no path is still accepted, and the file is still not found.
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp")));
        QVERIFY(!window.FileFound());

        // The file that appears later is shown.
        QFile::copy(FSample, missing);
        QVERIFY(RunHelpCommand(QStringLiteral("Winhelp ") + missing));
        QVERIFY(window.FileFound());
        QCOMPARE(window.windowTitle(), QStringLiteral("見本のヘルプ"));
    }

    // The program's own help file: its contents and its index lead to places it defines.
    void installedHelpFile()
    {
        // KELVRA_BIN_DIR comes from the build, which copies the help file into that directory.
        const QString path = QStringLiteral(KELVRA_BIN_DIR "/Kelvra.HLP");
        QVERIFY2(QFile::exists(path), "the build copies Kelvra.HLP beside the program");
        ShowHelpFinder(path);
        THelpWindow& window = Window();
        QVERIFY(window.FileFound());
        QCOMPARE(window.windowTitle(), QStringLiteral("ケルヴラ (Kelvra) ヘルプ"));
        const QSet<QString> anchors = Anchors(window.Browser()->document());
        auto* keywords = Child<QListWidget>("HelpKeywords");
        QVERIFY(keywords->count() >= 30);
        for (int i = 0; i < keywords->count(); ++i) {
            // Each keyword item keeps its link target under Qt::UserRole. The target must have the
            // form "#name", with name an anchor of the document.
            const QString href = keywords->item(i)->data(Qt::UserRole).toString();
            QVERIFY2(href.startsWith(QLatin1Char('#')) && anchors.contains(href.mid(1)),
                     qPrintable(keywords->item(i)->text() + QStringLiteral(" -> ") + href));
        }
        // Every link of the document, the contents list included, leads to an anchor in it.
        for (QTextBlock block = window.Browser()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                // Every href in the file is expected to begin with "#", which mid(1) drops before
                // the anchor is looked up.
                if (!href.isEmpty())
                    QVERIFY2(anchors.contains(href.mid(1)), qPrintable(href));
            }
        const QStringList contents = TopLevelAndChildren(Child<QTreeWidget>("HelpContents"));
        // Each main heading must show up on the second level of the contents tree, which has an
        // indent of two spaces.
        for (const char* heading : {"  メインウィンドウ", "  ハードディスクの探索", "  ＷＷＷの探索", "  ユーザー設定",
                                    "  ファイルリスト、プレビューと削除", "  画像ウィンドウ", "  マルチテーブル表示",
                                    "  マルチ画面 設定", "  ディレクトリ選択", "  キーワード索引"})
            QVERIFY2(contents.contains(QString::fromUtf8(heading)), heading);
    }
};

// The .moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
