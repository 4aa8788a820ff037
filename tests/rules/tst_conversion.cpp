// The platform's conversions: the integer conversion every text-to-number goes through, and
// the code-page text.
#include "CodePage.h"
#include "Exceptions.h"
#include "IntConv.h"

#include <QTest>

// Each `_data` slot fills a table of rows, and QtTest runs the slot of the same name without the
// suffix once per row, reading that row's columns with QFETCH.
class TestConversion : public QObject {
    Q_OBJECT
private slots:
    void intConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        // A row that does not convert carries 0 as its value, and the check never reads it,
        // because the value is compared only when converts is true.
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        // Only spaces in front are accepted. A trailing blank, a blank between sign and digits,
        // and a leading tab all fail.
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-8" << true << -8;
        QTest::newRow("blank after sign") << "- 8" << false << 0;
        QTest::newRow("lone sign") << "-" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        // These rows cover the ends of the 32-bit int range, and one past either end fails. The
        // minimum is written through a long long literal because 2147483648 on its own does not
        // fit an int.
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("beyond max") << "2147483648" << false << 0;
        QTest::newRow("beyond min") << "-2147483649" << false << 0;
        QTest::newRow("huge") << "99999999999999999999" << false << 0;
        // Hexadecimal takes a '$' prefix in either letter case. Eight digits fill 32 bits and
        // wrap, so $FFFFFFFF gives -1, and a ninth digit fails. A sign before '$' is refused, and
        // so is 0x, which only TryStoredToInt accepts.
        QTest::newRow("hex") << "$1F" << true << 31;
        QTest::newRow("hex lower") << "$ff" << true << 255;
        QTest::newRow("hex eight digits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex nine digits") << "$100000000" << false << 0;
        QTest::newRow("hex empty") << "$" << false << 0;
        QTest::newRow("signed hex") << "-$10" << false << 0;
        QTest::newRow("0x is no number here") << "0x1F" << false << 0;
        QTest::newRow("stray character") << "1a" << false << 0;
        // Only ASCII digits count, so full-width digits fail.
        QTest::newRow("full-width digit") << QString::fromUtf8("１２") << false << 0;
        QTest::newRow("tab before") << "\t12" << false << 0;
    }
    // Each row is checked through both entry points. TryStrToInt answers with an empty optional.
    // StrToInt must give the same value, or throw EConvertError whose message is built from the
    // very text given.
    void intConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, value);
        const auto result = TryStrToInt(text);
        QCOMPARE(result.has_value(), converts);
        if (converts) {
            QCOMPARE(*result, value);
            QCOMPARE(StrToInt(text), value);
        } else {
            try {
                StrToInt(text);
                QFAIL("no conversion error");
            } catch (const EConvertError& e) {
                QCOMPARE(e.Message(), QStringLiteral("'%1' は整数ではありません").arg(text));
            }
        }
    }

    // The stored form also accepts a 0x or 0X prefix with hex digits in either case, and still
    // reads decimal with leading blanks. A bare prefix fails, and so does a sign before it.
    void storedConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::newRow("0x1F") << "0x1F" << true << 31;
        QTest::newRow("0X1f") << "0X1f" << true << 31;
        QTest::newRow("0x alone") << "0x" << false << 0;
        QTest::newRow("decimal") << " 12" << true << 12;
        QTest::newRow("-0x1") << "-0x1" << false << 0;
    }
    void storedConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, value);
        const auto result = TryStoredToInt(text);
        QCOMPARE(result.has_value(), converts);
        if (converts)
            QCOMPARE(*result, value);
    }

    // Characters that CP932 lacks come out as %XX escapes, three bytes per escaped byte, so
    // ByteLength counts those escapes.
    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "http://a/b.jpg" << QByteArray("http://a/b.jpg");
        QTest::newRow("hiragana") << QString::fromUtf8("あ") << QByteArray("\x82\xa0");
        QTest::newRow("state word") << QString::fromUtf8("エラー") << QByteArray("\x83\x47\x83\x89\x81\x5b");
        QTest::newRow("half-width katakana") << QString::fromUtf8("ﾃﾞ") << QByteArray("\xc3\xde");
        QTest::newRow("outside CP932") << QString::fromUtf8("a€b") << QByteArray("a%E2%82%ACb");
        QTest::newRow("emoji") << QString::fromUtf8("😀") << QByteArray("%F0%9F%98%80");
    }
    // ByteLength must equal the size of FromText's result. The round trip through ToText is
    // expected only for rows without '%', because escaped rows are not meant to come back
    // unchanged.
    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CodePage::FromText(text), bytes);
        QCOMPARE(CodePage::ByteLength(text), int(bytes.size()));
        if (!bytes.contains('%'))
            QCOMPARE(CodePage::ToText(bytes), text);
    }

    // File names as the file system gives them, shown as text: UTF-8, else a part that is
    // valid CP932 as CP932, else U+FFFD for what does not decode.
    void fileNameText_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("/tmp/写真 1.jpg") << QString::fromUtf8("/tmp/写真 1.jpg");
        // A byte that is valid in neither encoding becomes one U+FFFD. The next two rows show that
        // a name mixing a UTF-8 directory with a CP932 file name, or the reverse, decodes part by
        // part.
        QTest::newRow("Latin-1") << QByteArray("/tmp/caf\xe9.jpg") << QString::fromUtf8("/tmp/caf\uFFFD.jpg");
        QTest::newRow("Shift-JIS name below a UTF-8 directory")
            << QByteArray("/写真/\x93\xfa\x96\x7b.jpg") << QString::fromUtf8("/写真/日本.jpg");
        QTest::newRow("Shift-JIS directory") << QByteArray("/\x89\xe6\x91\x9c/a.jpg") << QString::fromUtf8("/画像/a.jpg");
        // A CP932 lead byte without a valid second byte becomes one replacement character, and the
        // ASCII after it is kept.
        QTest::newRow("Shift-JIS cut after a lead byte") << QByteArray("/a\x82.jpg") << QString::fromUtf8("/a\uFFFD.jpg");
        QTest::newRow("bytes of neither") << QByteArray("\xff\xfe.jpg") << QString::fromUtf8("\uFFFD\uFFFD.jpg");
        QTest::newRow("trailing slash") << QByteArray("/\x82\xa0/") << QString::fromUtf8("/あ/");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void fileNameText()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        QCOMPARE(CodePage::FileNameText(name), text);
    }

    // The checks hit the ends of CP932's two lead-byte ranges, 0x81–0x9F and 0xE0–0xFC, and the
    // bytes just outside them. 0xC3 is a single-byte character, as the half-width katakana row of
    // codePage_data shows.
    void leadBytes()
    {
        QVERIFY(CodePage::IsLeadByte(0x81));
        QVERIFY(CodePage::IsLeadByte(0x9F));
        QVERIFY(CodePage::IsLeadByte(0xE0));
        QVERIFY(CodePage::IsLeadByte(0xFC));
        QVERIFY(!CodePage::IsLeadByte(0x80));
        QVERIFY(!CodePage::IsLeadByte(0xA0));
        QVERIFY(!CodePage::IsLeadByte(0xC3));
        QVERIFY(!CodePage::IsLeadByte('a'));
    }
};

// The slots run under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
