// The arithmetic of the downloaded-image filter, without a display.
#include "KvFilter.h"

#include <QTest>

class TestFilter : public QObject {
    Q_OBJECT
private slots:
    void sizeInRange_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("minKb");
        QTest::addColumn<int>("maxKb");
        QTest::addColumn<bool>("kept");
        // Sizes are compared in whole kilobytes of 1000 bytes, rounded down. 4999 bytes is 4 KB,
        // which is below a minimum of 5. 120999 bytes is 120 KB, still within a maximum of 120.
        // 121000 bytes is 121 KB, which is over.
        QTest::newRow("4999 below 5") << qint64(4999) << 5 << 120 << false;
        QTest::newRow("5000 is 5") << qint64(5000) << 5 << 120 << true;
        QTest::newRow("120999 is 120") << qint64(120999) << 5 << 120 << true;
        QTest::newRow("121000 above 120") << qint64(121000) << 5 << 120 << false;
        QTest::newRow("empty file, from 0") << qint64(0) << 0 << 0 << true;
        QTest::newRow("999 is 0") << qint64(999) << 0 << 0 << true;
        QTest::newRow("1000 above 0") << qint64(1000) << 0 << 0 << false;
        QTest::newRow("one kilobyte wide") << qint64(7999) << 7 << 7 << true;
        // A minimum above the maximum keeps nothing. Sizes are qint64, so 3000000000 bytes stays
        // in range. 2147483648000 bytes is 2147483648 KB, one past the largest int limit, and is
        // dropped.
        QTest::newRow("range upside down") << qint64(50000) << 120 << 5 << false;
        QTest::newRow("beyond 2 GiB") << qint64(3000000000) << 5 << 2147483647 << true;
        QTest::newRow("beyond the largest limit") << qint64(2147483648000) << 5 << 2147483647 << false;
    }
    void sizeInRange()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, minKb);
        QFETCH(int, maxKb);
        QFETCH(bool, kept);
        QCOMPARE(SizeInRange(bytes, minKb, maxKb), kept);
    }

    void tooWide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("rejected");
        // Per the rows, the width is divided by the height in whole multiples, and that multiple
        // times 100 is compared with the limit. 300 x 100 gives 300, which exceeds 200. 299 x 100
        // gives 200, which does not. A height of 0 never rejects.
        QTest::newRow("300 x 100 at 200") << 300 << 100 << 200 << true;
        QTest::newRow("299 x 100 at 200") << 299 << 100 << 200 << false;
        QTest::newRow("100 x 1000 at 200") << 100 << 1000 << 200 << false;
        QTest::newRow("only hundreds count: 299 at 299") << 299 << 100 << 299 << false;
        QTest::newRow("only hundreds count: 300 at 299") << 300 << 100 << 299 << true;
        QTest::newRow("square at 99") << 100 << 100 << 99 << true;
        QTest::newRow("square at 0") << 1 << 1 << 0 << true;
        QTest::newRow("square at 100") << 100 << 100 << 100 << false;
        QTest::newRow("tall at 0") << 99 << 100 << 0 << false;
        QTest::newRow("height 0") << 300 << 0 << 0 << false;
        QTest::newRow("width 0") << 0 << 100 << 0 << false;
        // 65535 x 1 gives 6553500, far past 999, without overflowing an int.
        QTest::newRow("largest picture") << 65535 << 1 << 999 << true;
    }
    void tooWide()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, limit);
        QFETCH(bool, rejected);
        QCOMPARE(TooWide(width, height, limit), rejected);
    }

    void ratioLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit"); // -1: no number
        QTest::newRow("200") << "200" << 200;
        // The limit text has three positions. Blanks before or after the digits are allowed. A
        // blank between digits, no digit at all, or an empty text gives no number.
        QTest::newRow("two digits and the unfilled position") << "99 " << 99;
        QTest::newRow("one digit") << "5  " << 5;
        QTest::newRow("blank before") << " 99" << 99;
        QTest::newRow("nothing filled") << "   " << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank between digits") << "2 0" << -1;
        QTest::newRow("no digits") << "abc" << -1;
    }
    void ratioLimit()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        // value_or(-1) turns the empty optional into the table's marker.
        QCOMPARE(RatioLimit(text).value_or(-1), limit);
    }
};

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
