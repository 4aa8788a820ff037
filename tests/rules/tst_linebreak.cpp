// The line breaks of a page source as the source box gets them: every break CR LF, every other
// byte as it came, double-byte CP932 characters included; and the slices a long source is cut
// into, which converted one by one give what the whole source gives.
#include "CodePage.h"
#include "KvLineBreak.h"

#include <QRandomGenerator>
#include <QTest>

class TestLineBreak : public QObject {
    Q_OBJECT
private slots:
    void crLf_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("no break") << QByteArray("<html>") << QByteArray("<html>");
        QTest::newRow("CR LF stays") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR at the very end") << QByteArray("a\r") << QByteArray("a\r\n");
        QTest::newRow("LF at the very end") << QByteArray("a\n") << QByteArray("a\r\n");
        QTest::newRow("only breaks") << QByteArray("\n\n\r\r\n") << QByteArray("\r\n\r\n\r\n\r\n");
        QTest::newRow("mixed") << QByteArray("1\r\n2\n3\r4\n\r5") << QByteArray("1\r\n2\r\n3\r\n4\r\n\r\n5");
        // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: their second byte is a backslash.
        QTest::newRow("double-byte before and after LF")
            << QByteArray("\x95\x5C\n\x83\x5C") << QByteArray("\x95\x5C\r\n\x83\x5C");
        QTest::newRow("double-byte before and after CR")
            << QByteArray("\x82\xA0\r\x82\xA2") << QByteArray("\x82\xA0\r\n\x82\xA2");
        QTest::newRow("double-byte around CR LF")
            << QByteArray("\x88\x9F\r\n\xEA\xA4") << QByteArray("\x88\x9F\r\n\xEA\xA4");
        QTest::newRow("double-byte with a high second byte at the end")
            << QByteArray("\n\x81\xFC") << QByteArray("\r\n\x81\xFC");
        // A lead byte without its second byte does not swallow the break after it.
        QTest::newRow("cut character before a break") << QByteArray("\x82\nx") << QByteArray("\x82\r\nx");
        QTest::newRow("NUL bytes kept") << QByteArray("a\0\nb", 4) << QByteArray("a\0\r\nb", 5);
    }
    void crLf()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(CrLfLineBreaks(text), expected);
    }

    void sliceEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("end");
        QTest::newRow("break at the size") << QByteArray("ab\ncd\n") << 0 << 3 << 3;
        QTest::newRow("break after the size") << QByteArray("ab\ncd\n") << 0 << 1 << 3;
        QTest::newRow("from inside") << QByteArray("ab\ncd\nef") << 3 << 2 << 6;
        QTest::newRow("CR LF is not cut") << QByteArray("ab\r\ncd") << 0 << 3 << 4;
        QTest::newRow("lone CR") << QByteArray("ab\rcd") << 0 << 3 << 3;
        QTest::newRow("LF CR: after the LF") << QByteArray("a\n\rb") << 0 << 2 << 2;
        QTest::newRow("CR at the very end") << QByteArray("abc\r") << 0 << 2 << 4;
        QTest::newRow("no break: the end") << QByteArray("abcdef") << 0 << 2 << 6;
        QTest::newRow("rest within the size") << QByteArray("ab\ncd") << 3 << 10 << 5;
        QTest::newRow("empty rest") << QByteArray("ab") << 2 << 1 << 2;
    }
    void sliceEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, from);
        QFETCH(int, size);
        QFETCH(int, end);
        QCOMPARE(LineSliceEnd(text, from, size), qsizetype(end));
    }

    // Random sources of breaks, letters and double-byte characters (also cut ones), sliced at
    // every size from 1 to 12: the slices converted one by one give the whole's text.
    void slicesConvertLikeTheWhole()
    {
        static const QByteArray pieces[] = {"\r", "\n", "\r\n", "\n\r", "a", "<p>", "\x95\x5C", "\x82\xA0", "\x82"};
        QRandomGenerator random(20261215);
        for (int round = 0; round < 2000; ++round) {
            QByteArray text;
            const int count = int(random.bounded(1, 30));
            for (int i = 0; i < count; ++i)
                text += pieces[random.bounded(int(std::size(pieces)))];
            const QString whole = CodePage::ToText(CrLfLineBreaks(text));
            for (int size = 1; size <= 12; ++size) {
                QString sliced;
                for (qsizetype at = 0; at < text.size();) {
                    const qsizetype end = LineSliceEnd(text, at, size);
                    QVERIFY(end > at);
                    sliced += CodePage::ToText(CrLfLineBreaks(QByteArrayView(text).sliced(at, end - at)));
                    at = end;
                }
                QCOMPARE(sliced, whole);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestLineBreak)
#include "tst_linebreak.moc"
