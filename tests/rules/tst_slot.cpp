// The arithmetic of the download slots, without a display: the cut-off step, the two limits,
// the numbered target file and the URLs a slot fetches.
#include "KvSlot.h"

#include <QTest>

// Each slot function is fed the settings text as a string, so every row also checks how that text
// is read.
class TestSlot : public QObject {
    Q_OBJECT
private slots:
    void cutOff_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("firstStepPast");
        // Each row names the first step count at which the cut-off is passed; the test checks that
        // step and the one after it, and checks that the step before has not passed yet.
        QTest::newRow("20 seconds") << QStringLiteral("20") << 70;
        // Text that is not a number, and empty text, fall back to 60 seconds, so both rows share
        // 204 as their first step past.
        QTest::newRow("no number: 60 seconds") << QStringLiteral("abc") << 204;
        QTest::newRow("empty: 60 seconds") << QString() << 204;
        QTest::newRow("0 seconds") << QStringLiteral("0") << 4;
        // For -1 the very first step already passes, and the guard in cutOff then skips the check
        // at step 0.
        QTest::newRow("negative") << QStringLiteral("-1") << 1;
        QTest::newRow("1 second") << QStringLiteral("1") << 7;
        // Leading blanks are skipped and a leading $ reads as hexadecimal, so both of these rows
        // act as 20 seconds.
        QTest::newRow("leading blanks") << QStringLiteral("  20") << 70;
        QTest::newRow("hexadecimal 20") << QStringLiteral("$14") << 70;
    }
    void cutOff()
    {
        QFETCH(QString, limit);
        QFETCH(int, firstStepPast);
        if (firstStepPast > 1)
            QVERIFY(!CutOffPassed(firstStepPast - 1, limit));
        QVERIFY(CutOffPassed(firstStepPast, limit));
        QVERIFY(CutOffPassed(firstStepPast + 1, limit));
    }

    void cutOffAfterDays()
    {
        // 24 days of steps do not overflow the product.
        QVERIFY(!CutOffPassed(7158278, QStringLiteral("2147483647")));
        // At the largest int step count, a limit of 2000000 seconds counts as passed.
        QVERIFY(CutOffPassed(2147483647, QStringLiteral("2000000")));
    }

    void urlLimit_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("reached");
        // The URL limit is reached once found is at or above the limit, not only when it is equal;
        // text that reads as no number counts as 0, so the search stops at once.
        QTest::newRow("99 of 100") << 99 << QStringLiteral("100") << false;
        QTest::newRow("100 of 100") << 100 << QStringLiteral("100") << true;
        QTest::newRow("150 of 100") << 150 << QStringLiteral("100") << true;
        QTest::newRow("no number stops at once") << 0 << QStringLiteral("abc") << true;
        QTest::newRow("empty stops at once") << 0 << QString() << true;
        QTest::newRow("0 stops at once") << 0 << QStringLiteral("0") << true;
    }
    void urlLimit()
    {
        QFETCH(int, found);
        QFETCH(QString, limit);
        QFETCH(bool, reached);
        QCOMPARE(UrlLimitReached(found, limit), reached);
    }

    void imageLimit_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("reached");
        // The image limit is also reached at saved ≥ limit, but unlike the URL limit, empty or
        // non-numeric text means there is no limit at all.
        QTest::newRow("19 of 20") << 19 << QStringLiteral("20") << false;
        QTest::newRow("20 of 20") << 20 << QStringLiteral("20") << true;
        QTest::newRow("stepped over 20") << 22 << QStringLiteral("20") << true;
        QTest::newRow("0 of 0") << 0 << QStringLiteral("0") << true;
        QTest::newRow("empty never stops") << 1000000 << QString() << false;
        QTest::newRow("no number never stops") << 1000000 << QStringLiteral("abc") << false;
        // Trailing text spoils the number, so "20 images" sets no limit, and 30 saved images do
        // not stop the slot.
        QTest::newRow("a number and more is none") << 30 << QStringLiteral("20 images") << false;
    }
    void imageLimit()
    {
        QFETCH(int, saved);
        QFETCH(QString, limit);
        QFETCH(bool, reached);
        QCOMPARE(ImageLimitReached(saved, limit), reached);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("file");
        // The file name is the directory, a slash, the line number padded to four digits, and the
        // URL's text from its last dot on, with its case kept.
        QTest::newRow("first line") << QStringLiteral("/img") << 1 << QByteArray("http://h/a.JPG")
                                    << QStringLiteral("/img/0001.JPG");
        // The slash is added even after a directory that already ends in one, and an empty
        // directory leaves just the slash.
        QTest::newRow("directory ending in a separator") << QStringLiteral("/") << 1 << QByteArray("http://h/a.JPG")
                                                         << QStringLiteral("//0001.JPG");
        QTest::newRow("9999th line") << QStringLiteral("/img") << 9999 << QByteArray("http://h/a.gif")
                                     << QStringLiteral("/img/9999.gif");
        // Numbers past 9999 get five digits and are never cut.
        QTest::newRow("10000th line") << QStringLiteral("/img") << 10000 << QByteArray("http://h/a.jpg")
                                      << QStringLiteral("/img/10000.jpg");
        QTest::newRow("last dot counts") << QStringLiteral("/img") << 12 << QByteArray("http://h/a.b/c.tar.Bmp")
                                         << QStringLiteral("/img/0012.Bmp");
        QTest::newRow("no extension") << QStringLiteral("/img") << 3 << QByteArray("http://h/a")
                                      << QStringLiteral("/img/0003");
        // A colon after the last dot means there is no extension, so a host with a port gives a
        // bare number.
        QTest::newRow("colon after the dot") << QStringLiteral("/img") << 3 << QByteArray("http://h.example:80")
                                             << QStringLiteral("/img/0003");
        // 0x95 0x5C is one double-byte character: its second byte is no backslash.
        QTest::newRow("second byte of a double-byte character") << QStringLiteral("/img") << 5
                                                                << QByteArray("http://h/a.jpg\x95\x5C")
                                                                << QStringLiteral("/img/0005.jpg表");
        QTest::newRow("empty directory") << QString() << 7 << QByteArray("http://h/a.jpg")
                                         << QStringLiteral("/0007.jpg");
        QTest::newRow("directory with blanks and kanji") << QStringLiteral("/tmp/画像 集") << 1
                                                         << QByteArray("http://h/a.jpg")
                                                         << QStringLiteral("/tmp/画像 集/0001.jpg");
    }
    void fileName()
    {
        QFETCH(QString, directory);
        QFETCH(int, number);
        QFETCH(QByteArray, url);
        QFETCH(QString, file);
        QCOMPARE(SlotFileName(directory, number, url), file);
    }

    void fetchable_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("http") << QByteArray("http://h/a.jpg") << true;
        QTest::newRow("capitals") << QByteArray("HTTP://h/a.jpg") << false;
        QTest::newRow("https") << QByteArray("https://h/a.jpg") << false;
        QTest::newRow("leading blank") << QByteArray(" http://h/a.jpg") << false;
        QTest::newRow("scheme only") << QByteArray("http://") << true;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void fetchable()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, fetched);
        QCOMPARE(IsFetchableUrl(url), fetched);
    }
};

QTEST_MAIN(TestSlot)
#include "tst_slot.moc"
