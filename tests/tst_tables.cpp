// The link and image tables and the two logs through the real main window: numbering,
// duplicates, the normal form and trimming of an added URL, marks (the 10000 line among them),
// the selection of the image table after a mark, contains over letter case and after the
// clear-all command, the blank-only URL, the read line in the slot bar, and the logs.
#include "CodePage.h"
#include "Exceptions.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "SettingsFixture.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TStatusBar.h"

#include <QTest>

using Lines = QList<QByteArray>;

namespace {

QByteArray Cp932(const char* utf8)
{
    return CodePage::FromText(QString::fromUtf8(utf8));
}

// One of the two tables, chosen by a test row, with the operations of the window on it.
struct Table {
    bool Image;

    bool Update(int index, int operation, const QByteArray& url, int code) const
    {
        return Image ? FormMain->UpdateImageTable(index, operation, url, code)
                     : FormMain->UpdateLinkTable(index, operation, url, code);
    }
    bool Add(const QByteArray& url) const { return Update(0, TFormMain::TableAdd, url, 0); }
    bool Mark(int index, int code) const { return Update(index, TFormMain::TableMark, "u", code); }
    bool Contains(const QByteArray& url) const
    {
        return Image ? FormMain->ImageTableContains(url) : FormMain->LinkTableContains(url);
    }
    int Parse(int index, QByteArray& url) const
    {
        return Image ? FormMain->ParseImageLine(index, url) : FormMain->ParseLinkLine(index, url);
    }
    int Count() const { return Image ? FormMain->ImageLink->Count() : FormMain->MemoLink->Count(); }
    QByteArray Line(int index) const
    {
        return Image ? FormMain->ImageLink->Strings(index) : FormMain->MemoLink->Strings(index);
    }
    Lines All() const
    {
        Lines lines;
        for (int i = 0; i < Count(); ++i)
            lines << Line(i);
        return lines;
    }
    // What the table's control shows of a line.
    QString Shown(int index) const
    {
        const QAbstractItemModel* model = Image ? FormMain->ImageLink->model() : FormMain->MemoLink->model();
        return model->data(model->index(index, 0)).toString();
    }
    // The number of the first line: "0000" in the link table, "0001" in the image table.
    QByteArray Number(int index) const { return QByteArray::number(index + (Image ? 1 : 0)).rightJustified(4, '0'); }
};

Lines LogLines(const TLineMemo* memo)
{
    Lines lines;
    for (int i = 0; i < memo->Count(); ++i)
        lines << memo->Strings(i);
    return lines;
}

QString SlotPanel5()
{
    return FormMain->STA->Panels(5)->Text();
}

} // namespace

Q_DECLARE_METATYPE(Table)

class TestTables : public QObject {
    Q_OBJECT

    static void AddTableColumn()
    {
        QTest::addColumn<Table>("table");
    }
    static void BothTables()
    {
        AddTableColumn();
        QTest::newRow("link table") << Table{false};
        QTest::newRow("image table") << Table{true};
    }

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
    }

    void cleanupTestCase() { DestroyForms(); }

    void init() { FormMain->MenuAllClearClick(nullptr); }

    void numbering_data() { BothTables(); }
    void numbering()
    {
        QFETCH(Table, table);
        QVERIFY(table.Add("http://h/"));
        QVERIFY(table.Add("http://h/a.html"));
        QVERIFY(table.Add("http://h/b/"));
        QCOMPARE(table.All(), (Lines{table.Number(0) + "  ----     http://h/", table.Number(1) + "  ----     http://h/a.html",
                                     table.Number(2) + "  ----     http://h/b/"}));
        QVERIFY(FormMain->MemoLog->Count() == 0);
    }

    // A URL with a line break inside (a page's value runs to the next blank only) stays one
    // line, so that every line's number still equals its position.
    void lineBreakInsideUrl_data() { BothTables(); }
    void lineBreakInsideUrl()
    {
        QFETCH(Table, table);
        QVERIFY(table.Add("http://h/a\r\nb.html"));
        QVERIFY(table.Add("http://h/c.html"));
        QCOMPARE(table.All(), (Lines{table.Number(0) + "  ----     http://h/a\r\nb.html",
                                     table.Number(1) + "  ----     http://h/c.html"}));
        QByteArray url;
        QCOMPARE(table.Parse(0, url), 0);
        QCOMPARE(url, QByteArray("http://h/a\r\nb.html"));
        QVERIFY(table.Mark(1, 3));
        QCOMPARE(table.Line(1), table.Number(1) + "  " + Cp932("終了") + "     http://h/c.html");
    }

    // An added URL is stored normalised and trimmed, and is then found in that form; the same
    // URL written otherwise is a duplicate, while one that differs in letter case is not.
    void addedUrlForm_data()
    {
        AddTableColumn();
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("sameUrl");
        QTest::addColumn<QByteArray>("otherCase");
        for (const bool image : {false, true}) {
            const char* name = image ? "image, " : "link, ";
            QTest::addRow("%sblanks around", name) << Table{image} << QByteArray("  http://h/x.html \t\r\n")
                                                   << QByteArray("http://h/x.html") << QByteArray("http://h/x.html")
                                                   << QByteArray("http://h/X.html");
            QTest::addRow("%sdefault port and dot segments", name)
                << Table{image} << QByteArray("http://h:80/a/b/../c/./d.jpg") << QByteArray("http://h/a/c/d.jpg")
                << QByteArray(" http://h/a/c/d.jpg") << QByteArray("HTTP://h/a/c/d.jpg");
            QTest::addRow("%sdouble-byte path", name) << Table{image} << Cp932("http://h/画像/表.gif ")
                                                      << Cp932("http://h/画像/表.gif") << Cp932("http://h:80/画像/表.gif")
                                                      << Cp932("http://h/画像/表.GIF");
        }
    }
    void addedUrlForm()
    {
        QFETCH(Table, table);
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, sameUrl);
        QFETCH(QByteArray, otherCase);
        QVERIFY(table.Add(given));
        QCOMPARE(table.All(), Lines{table.Number(0) + "  ----     " + stored});
        QVERIFY(table.Contains(stored));
        QVERIFY(!table.Contains(given));
        QVERIFY(!table.Add(given));
        QVERIFY(!table.Add(sameUrl));
        QVERIFY(!table.Contains(otherCase));
        QVERIFY(table.Add(otherCase));
        QCOMPARE(table.Count(), 2);
        QVERIFY(table.Contains(stored));
    }

    // The clear-all command empties the tables and what they know of their URLs: a URL added
    // before is new again and numbered from the start.
    void clearAllEmptiesTablesAndIndex_data() { BothTables(); }
    void clearAllEmptiesTablesAndIndex()
    {
        QFETCH(Table, table);
        QVERIFY(table.Add("http://h/a.html"));
        QVERIFY(table.Add("http://h/b.html"));
        FormMain->MenuAllClearClick(nullptr);
        QCOMPARE(table.Count(), 0);
        QVERIFY(!table.Contains("http://h/a.html"));
        QVERIFY(!table.Contains("http://h/b.html"));
        QVERIFY(table.Add("http://h/b.html"));
        QCOMPARE(table.All(), Lines{table.Number(0) + "  ----     http://h/b.html"});
        QVERIFY(!table.Add("http://h/b.html"));
    }

    // A URL of blanks only is not empty, so it passes the test that comes before the trimming
    // and becomes a line with an empty URL field; a second one is then that same URL.
    void blankOnlyUrl_data() { BothTables(); }
    void blankOnlyUrl()
    {
        QFETCH(Table, table);
        QVERIFY(table.Add("   "));
        QCOMPARE(table.All(), Lines{table.Number(0) + "  ----     "});
        QVERIFY(table.Contains(""));
        QVERIFY(!table.Add(" \t "));
        QByteArray url = "kept";
        QCOMPARE(table.Parse(0, url), 0);
        QCOMPARE(url, QByteArray(""));
    }

    // An empty URL changes nothing, for an add and a mark; an unknown operation changes nothing
    // and reports success; so does a mark of a line that is not there.
    void updatesThatChangeNothing_data()
    {
        AddTableColumn();
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("result");
        for (const bool image : {false, true}) {
            const char* name = image ? "image, " : "link, ";
            QTest::addRow("%sadd of empty URL", name) << Table{image} << 0 << 1 << QByteArray() << false;
            QTest::addRow("%smark with empty URL", name) << Table{image} << 0 << 2 << QByteArray("") << false;
            QTest::addRow("%soperation 3", name) << Table{image} << 0 << 3 << QByteArray("http://h/n.html") << true;
            QTest::addRow("%soperation 0", name) << Table{image} << 0 << 0 << QByteArray("http://h/n.html") << true;
            QTest::addRow("%smark past the end", name) << Table{image} << 1 << 2 << QByteArray("u") << true;
            QTest::addRow("%smark before the start", name) << Table{image} << -1 << 2 << QByteArray("u") << true;
        }
    }
    void updatesThatChangeNothing()
    {
        QFETCH(Table, table);
        QFETCH(int, index);
        QFETCH(int, operation);
        QFETCH(QByteArray, url);
        QFETCH(bool, result);
        QVERIFY(table.Add("http://h/a.html"));
        if (table.Image)
            FormMain->ImageLink->SetSelected(0, true);
        const Lines before = table.All();
        QCOMPARE(table.Update(index, operation, url, 3), result);
        QCOMPARE(table.All(), before);
        QVERIFY(!table.Contains("http://h/n.html"));
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        if (table.Image)
            QVERIFY(FormMain->ImageLink->Selected(0));
    }

    // A state code without a word is a list index error; the table stays as it was.
    void codeWithoutWord_data() { BothTables(); }
    void codeWithoutWord()
    {
        QFETCH(Table, table);
        QVERIFY_THROWS_EXCEPTION(EListError, table.Update(0, TFormMain::TableAdd, "http://h/a.html", 4));
        QCOMPARE(table.Count(), 0);
        QVERIFY(!table.Contains("http://h/a.html"));
        QVERIFY(table.Add("http://h/a.html"));
        QVERIFY_THROWS_EXCEPTION(EListError, table.Update(0, TFormMain::TableMark, "u", -1));
        QCOMPARE(table.All(), Lines{table.Number(0) + "  ----     http://h/a.html"});
    }

    // A mark rewrites the state word only: number and URL stay byte for byte, whatever word
    // stood before. Only the image table logs the rewritten line.
    void mark_data() { BothTables(); }
    void mark()
    {
        QFETCH(Table, table);
        const QByteArray url = Cp932("http://h/写真/a b.html");
        QVERIFY(table.Add("http://h/first.html"));
        QVERIFY(table.Add(url));
        const QByteArray head = table.Number(1) + "  ";
        const QByteArray expected[] = {head + "----     " + url, head + Cp932("開始") + "     " + url,
                                       head + Cp932("エラー") + "   " + url, head + Cp932("終了") + "     " + url};
        Lines logged;
        for (const int code : {3, 1, 2, 0, 3}) {
            QVERIFY(table.Mark(1, code));
            QCOMPARE(table.Line(1), expected[code]);
            logged << expected[code];
            QByteArray read;
            QCOMPARE(table.Parse(1, read), code);
            QCOMPARE(read, url);
        }
        QCOMPARE(table.Line(0), table.Number(0) + "  ----     http://h/first.html");
        QCOMPARE(LogLines(FormMain->MemoLog), table.Image ? logged : Lines{});
        QVERIFY(table.Contains(url));
        QVERIFY(!table.Add(url));
    }

    // The line numbered 10000: five digits move everything after them one byte right; it
    // parses, and after a mark keeps "10000" and one blank before the word and has two blanks
    // after the filled word.
    void line10000_data() { BothTables(); }
    void line10000()
    {
        QFETCH(Table, table);
        const int index = table.Image ? 9999 : 10000;
        for (int i = 0; i <= index; ++i)
            QVERIFY(table.Add("http://h/p" + QByteArray::number(i) + ".html"));
        const QByteArray url = "http://h/p" + QByteArray::number(index) + ".html";
        QCOMPARE(table.Line(index), "10000  ----     " + url);
        QCOMPARE(table.Line(index - 1), "9999  ----     http://h/p" + QByteArray::number(index - 1) + ".html");
        QByteArray read;
        QCOMPARE(table.Parse(index, read), 0);
        QCOMPARE(read, url);
        QVERIFY(table.Mark(index, 3));
        QCOMPARE(table.Line(index), "10000 " + Cp932("終了") + "      " + url);
        QCOMPARE(table.Parse(index, read), 3);
        QCOMPARE(read, url);
        QVERIFY(table.Mark(index, 2));
        QCOMPARE(table.Line(index), "10000 " + Cp932("エラー") + "    " + url);
        QCOMPARE(table.Parse(index, read), 2);
        QCOMPARE(read, url);
        QVERIFY(table.Add("http://h/next.html"));
        QCOMPARE(table.Line(index + 1), "10001  ----     http://h/next.html");
    }

    // Marking a selected image line leaves it unselected and every other line as it was, so
    // that a slot picking the selected lines never takes it again.
    void imageMarkKeepsOtherSelections()
    {
        TListBox* list = FormMain->ImageLink;
        for (int i = 0; i < 6; ++i)
            QVERIFY(FormMain->UpdateImageTable(0, 1, "http://h/" + QByteArray::number(i) + ".jpg", 0));
        for (const int i : {1, 2, 4})
            list->SetSelected(i, true);
        QVERIFY(FormMain->UpdateImageTable(2, 2, "http://h/2.jpg", 1));
        QCOMPARE(list->Strings(2), "0003  " + Cp932("開始") + "     http://h/2.jpg");
        QList<bool> selected;
        for (int i = 0; i < list->Count(); ++i)
            selected << list->Selected(i);
        QCOMPARE(selected, (QList<bool>{false, true, false, false, true, false}));
        QVERIFY(FormMain->UpdateImageTable(3, 2, "http://h/3.jpg", 3));
        QCOMPARE(list->SelCount(), 2);
        QCOMPARE(LogLines(FormMain->MemoLog), (Lines{"0003  " + Cp932("開始") + "     http://h/2.jpg",
                                                     "0004  " + Cp932("終了") + "     http://h/3.jpg"}));
        QVERIFY(FormMain->UpdateImageTable(1, 2, "http://h/1.jpg", 1));
        QCOMPARE(list->SelCount(), 1);
        QVERIFY(list->Selected(4));
    }

    // A parse shows the line it read in panel 5 of the slot bar, decoded; an index that is not
    // in the table ends before reading and leaves the URL argument and the panel as they were.
    void parseShowsReadLine_data() { BothTables(); }
    void parseShowsReadLine()
    {
        QFETCH(Table, table);
        QByteArray url = "kept";
        QCOMPARE(table.Parse(0, url), -1);
        QCOMPARE(url, QByteArray("kept"));
        QVERIFY(table.Add(Cp932("http://h/日本.html")));
        QVERIFY(table.Add("http://h/b.html"));
        QVERIFY(table.Mark(0, 2));
        QCOMPARE(table.Parse(0, url), 2);
        QCOMPARE(url, Cp932("http://h/日本.html"));
        const QString shown = QString::fromUtf8(table.Number(0)) + QStringLiteral("  エラー   http://h/日本.html");
        QCOMPARE(SlotPanel5(), shown);
        // Adds ask the index, not the lines: the panel keeps the last line that was read.
        QVERIFY(!table.Add("http://h/b.html"));
        QVERIFY(table.Add("http://h/c.html"));
        QCOMPARE(SlotPanel5(), shown);
        for (const int index : {3, 4, -1}) {
            url = "kept";
            QCOMPARE(table.Parse(index, url), -1);
            QCOMPARE(url, QByteArray("kept"));
        }
        QCOMPARE(SlotPanel5(), shown);
    }

    // The tables hold CP932 bytes and show them decoded, in one line each.
    void tablesShowDecodedLines_data() { BothTables(); }
    void tablesShowDecodedLines()
    {
        QFETCH(Table, table);
        QVERIFY(table.Add(Cp932("http://h/ソース/表.jpg")));
        QVERIFY(table.Mark(0, 3));
        QCOMPARE(table.Shown(0), QString::fromUtf8(table.Number(0)) + QStringLiteral("  終了     http://h/ソース/表.jpg"));
    }

    // Each log call is one new last line, exactly the bytes given: no time, no prefix, however
    // many lines, a line break inside included. ClearStatus empties both logs.
    void logs()
    {
        const QByteArray found = "Found : " + Cp932("http://h/写真.html");
        FormMain->AddLog(found);
        FormMain->AddErrorLog(Cp932("打ち切り(URL) : ") + "http://h/a.jpg");
        FormMain->AddLog("  No Data");
        FormMain->AddErrorLog("two\nlines");
        FormMain->AddLog("");
        QCOMPARE(LogLines(FormMain->MemoLog), (Lines{found, "  No Data", ""}));
        QCOMPARE(LogLines(FormMain->MemoError), (Lines{Cp932("打ち切り(URL) : ") + "http://h/a.jpg", "two\nlines"}));
        QCOMPARE(FormMain->MemoLog->model()->data(FormMain->MemoLog->model()->index(0, 0)).toString(),
                 QStringLiteral("Found : http://h/写真.html"));
        for (int i = 0; i < 20000; ++i)
            FormMain->AddErrorLog("Error newHost " + QByteArray::number(i));
        QCOMPARE(FormMain->MemoError->Count(), 20002);
        QCOMPARE(FormMain->MemoError->Strings(20001), QByteArray("Error newHost 19999"));
        FormMain->ClearStatus();
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        QCOMPARE(FormMain->MemoError->Count(), 0);
        FormMain->AddLog("again");
        QCOMPARE(LogLines(FormMain->MemoLog), Lines{"again"});
    }
};

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
