// The lines of the link and image tables, built and read back by byte position in CP932.
#include "CodePage.h"
#include "KvTableLine.h"

#include <QTest>

namespace {

// The four status words indexed by status code, 0 to 3; code 0 is "----", and every test below
// picks words by that index.
const std::array<QByteArray, 4>& Words()
{
    return TableStatusWords();
}

// Expected bytes go through the same CodePage conversion, so Japanese literals compare as the
// CP932 bytes the table holds.
QByteArray Cp932(const char* utf8)
{
    return CodePage::FromText(QString::fromUtf8(utf8));
}

} // namespace

class TestTableLine : public QObject {
    Q_OBJECT
private slots:
    void statusWordsAreTheirCp932Bytes()
    {
        QCOMPARE(Words()[0], QByteArray("----"));
        QCOMPARE(Words()[1], Cp932("開始"));
        QCOMPARE(Words()[2], Cp932("エラー"));
        QCOMPARE(Words()[3], Cp932("終了"));
        // Word 2 is six bytes and the others four, which is why its lines carry two fewer blanks
        // before the URL.
        QCOMPARE(Words()[2].size(), 6);
    }

    void format_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("line");
        // Layout: number zero-padded to four digits, two blanks, the word left-aligned in eight
        // bytes, one blank, then the URL; for 0000 the word starts at byte 6 and the URL at byte
        // 15, counted from 0.
        QTest::newRow("first link line") << 0 << 0 << QByteArray("http://h/") << QByteArray("0000  ----     http://h/");
        QTest::newRow("first image line") << 1 << 0 << QByteArray("http://h/a.jpg") << QByteArray("0001  ----     http://h/a.jpg");
        QTest::newRow("double-byte word, 4 bytes") << 9999 << 1 << QByteArray("u") << "9999  " + Cp932("開始") + "     u";
        QTest::newRow("double-byte word, 6 bytes") << 12 << 2 << QByteArray("u") << "0012  " + Cp932("エラー") + "   u";
        QTest::newRow("done") << 345 << 3 << QByteArray("u") << "0345  " + Cp932("終了") + "     u";
        // Longer numbers push the word and URL right by one byte per extra digit: five digits put
        // the URL at byte 16.
        QTest::newRow("five digits") << 10000 << 0 << QByteArray("u") << QByteArray("10000  ----     u");
        QTest::newRow("six digits") << 123456 << 3 << QByteArray("u") << "123456  " + Cp932("終了") + "     u";
        QTest::newRow("empty URL") << 7 << 0 << QByteArray() << QByteArray("0007  ----     ");
        QTest::newRow("double-byte URL") << 2 << 0 << Cp932("http://h/あ.html") << "0002  ----     " + Cp932("http://h/あ.html");
    }
    void format()
    {
        QFETCH(int, number);
        QFETCH(int, code);
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, line);
        QCOMPARE(FormatTableLine(number, Words()[code], url), line);
    }

    void formatLongWord()
    {
        // A word longer than eight bytes is not cut; it still gets one blank after it, so the URL
        // moves to byte 16.
        QCOMPARE(FormatTableLine(3, "123456789", "u"), QByteArray("0003  123456789 u"));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("url");
        // Rows with code -1 expect the out parameter untouched, so parse() starts it at "kept" to
        // show that a refused line writes nothing.
        const QByteArray kept = "kept";
        QTest::newRow("not fetched") << QByteArray("0000  ----     http://h/") << 0 << QByteArray("http://h/");
        QTest::newRow("taken") << "0001  " + Cp932("開始") + "     http://h/a.jpg" << 1 << QByteArray("http://h/a.jpg");
        QTest::newRow("error") << "0002  " + Cp932("エラー") + "   http://h/b" << 2 << QByteArray("http://h/b");
        QTest::newRow("done") << "0003  " + Cp932("終了") + "     http://h/c" << 3 << QByteArray("http://h/c");
        QTest::newRow("10000, error") << "10000  " + Cp932("エラー") + "   http://h/d" << 2 << QByteArray("http://h/d");
        // A line whose word sits at byte 6 after a five-digit number, as a mark leaves it, still
        // parses.
        QTest::newRow("10000 after a mark") << QByteArray("10000 ----      http://h/e") << 0 << QByteArray("http://h/e");
        QTest::newRow("123456") << "123456  " + Cp932("終了") + "     u" << 3 << QByteArray("u");
        QTest::newRow("blank URL") << QByteArray("0000  ----     ") << 0 << QByteArray("");
        // The URL is everything after the word's field, inner blanks included; a line ending at
        // the word reads as an empty URL.
        QTest::newRow("blank inside the URL") << QByteArray("0000  ----     a b") << 0 << QByteArray("a b");
        QTest::newRow("unknown word") << QByteArray("0000  DONE     http://h/") << -1 << kept;
        // After the word only blanks may fill its field; other bytes there refuse the line.
        QTest::newRow("word with more after it") << QByteArray("0000  ---- x   u") << -1 << kept;
        QTest::newRow("half a word") << QByteArray("0000  ---") << -1 << kept;
        QTest::newRow("word at the end") << QByteArray("0000  ----") << 0 << QByteArray("");
        QTest::newRow("number only") << QByteArray("0000") << -1 << kept;
        QTest::newRow("empty") << QByteArray("") << -1 << kept;
        // A word one byte early, at byte 5, is refused.
        QTest::newRow("word one byte early") << QByteArray("0000 ----      u") << -1 << kept;
        QTest::newRow("double-byte word cut") << "00000000  " + Cp932("エラー") + " u" << -1 << kept;
    }
    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, code);
        QFETCH(QByteArray, url);
        QByteArray read = "kept";
        QCOMPARE(ParseTableLine(line, Words(), read), code);
        QCOMPARE(read, url);
    }

    void mark_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("marked");
        // A mark rebuilds the line as its first six bytes, the new word left-aligned in eight, and
        // everything from byte 14 on, so the line's length stays the same.
        QTest::newRow("0000 done") << QByteArray("0000  ----     http://h/") << 3 << "0000  " + Cp932("終了") + "     http://h/";
        QTest::newRow("error") << QByteArray("0001  ----     u") << 2 << "0001  " + Cp932("エラー") + "   u";
        QTest::newRow("back from error") << "0001  " + Cp932("エラー") + "   u" << 0 << QByteArray("0001  ----     u");
        // With five digits the new word lands at byte 6, one byte left of where the add put it,
        // and the blanks after it grow from five to six.
        QTest::newRow("10000") << QByteArray("10000  ----     u") << 3 << "10000 " + Cp932("終了") + "      u";
        QTest::newRow("10000 error") << "10000  " + Cp932("エラー") + "   u" << 1 << "10000 " + Cp932("開始") + "      u";
        // A line shorter than six bytes keeps what it has and still gets the padded word: "0000"
        // becomes twelve bytes.
        QTest::newRow("short line") << QByteArray("0000") << 0 << QByteArray("0000----    ");
    }
    void mark()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, code);
        QFETCH(QByteArray, marked);
        QCOMPARE(MarkTableLine(line, Words()[code]), marked);
    }

    // Every line that an add writes reads back as its word and URL, also after any mark, and a
    // mark keeps bytes 1 to 6 and 15 to the end.
    void formatMarkParseRoundTrip()
    {
        // The URLs include CP932 bytes and an empty one, and the numbers reach five digits, where
        // a mark moves the word.
        const QByteArray urls[] = {"http://host/a.html", Cp932("http://host/表/イ.jpg"), "", "x"};
        for (const int number : {0, 1, 42, 9999, 10000, 54321, 99999}) {
            for (int code = 0; code < 4; ++code) {
                for (const QByteArray& url : urls) {
                    const QByteArray line = FormatTableLine(number, Words()[code], url);
                    QByteArray read;
                    QCOMPARE(ParseTableLine(line, Words(), read), code);
                    QCOMPARE(read, url);
                    for (int mark = 0; mark < 4; ++mark) {
                        const QByteArray marked = MarkTableLine(line, Words()[mark]);
                        QCOMPARE(marked.size(), line.size());
                        QCOMPARE(marked.left(6), line.left(6));
                        QCOMPARE(marked.mid(14), line.mid(14));
                        QByteArray again;
                        QCOMPARE(ParseTableLine(marked, Words(), again), mark);
                        QCOMPARE(again, url);
                    }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTableLine)
#include "tst_tableline.moc"
