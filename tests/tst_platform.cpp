// The small platform stand-ins: the integer conversion, code-page text, the timer and the guard.
#include "CodePage.h"
#include "DialogDouble.h"
#include "Exceptions.h"
#include "Guard.h"
#include "IntConv.h"
#include "TTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void intConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus") << "-8" << true << -8;
        QTest::newRow("blank after sign") << "- 8" << false << 0;
        QTest::newRow("lone sign") << "-" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("beyond max") << "2147483648" << false << 0;
        QTest::newRow("beyond min") << "-2147483649" << false << 0;
        QTest::newRow("huge") << "99999999999999999999" << false << 0;
        QTest::newRow("hex") << "$1F" << true << 31;
        QTest::newRow("hex lower") << "$ff" << true << 255;
        QTest::newRow("hex eight digits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex nine digits") << "$100000000" << false << 0;
        QTest::newRow("hex empty") << "$" << false << 0;
        QTest::newRow("signed hex") << "-$10" << false << 0;
        QTest::newRow("0x is no number here") << "0x1F" << false << 0;
        QTest::newRow("stray character") << "1a" << false << 0;
        QTest::newRow("full-width digit") << QString::fromUtf8("１２") << false << 0;
        QTest::newRow("tab before") << "\t12" << false << 0;
    }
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
    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(CodePage::FromText(text), bytes);
        QCOMPARE(CodePage::ByteLength(text), int(bytes.size()));
        if (!bytes.contains('%'))
            QCOMPARE(CodePage::ToText(bytes), text);
    }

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

    void timerIntervalIsItsRunningMark()
    {
        TTimer timer;
        int ticks = 0;
        timer.OnTimer = [&](QObject* sender) {
            QCOMPARE(sender, &timer);
            ++ticks;
        };
        QVERIFY(!timer.Running());
        timer.SetInterval(20);
        QVERIFY(timer.Running());
        QTRY_VERIFY(ticks >= 2);
        timer.SetInterval(0);
        QVERIFY(!timer.Running());
        const int stoppedAt = ticks;
        QTest::qWait(80);
        QCOMPARE(ticks, stoppedAt);
    }

    void timerSameIntervalDoesNotRestart()
    {
        TTimer timer;
        int ticks = 0;
        timer.OnTimer = [&](QObject*) { ++ticks; };
        timer.SetInterval(100);
        // Setting the running interval again and again must not push the next tick away.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 350) {
            timer.SetInterval(100);
            QTest::qWait(10);
        }
        QVERIFY(ticks >= 2);
    }

    void guardShowsTheErrorBoxAndReturns()
    {
        DialogDouble dialogs;
        bool after = false;
        Guarded([] { throw EInOutError(QStringLiteral("書けません")); });
        Guarded([&] { after = true; });
        QCOMPARE(dialogs.Errors, QStringList{QStringLiteral("書けません")});
        QVERIFY(after);
    }

    void timerHandlerRunsInsideTheGuard()
    {
        DialogDouble dialogs;
        TTimer timer;
        timer.OnTimer = [&](QObject*) {
            timer.SetInterval(0);
            throw EConvertError::NotInteger(QStringLiteral("abc"));
        };
        timer.SetInterval(10);
        QTRY_COMPARE(dialogs.Errors.size(), 1);
        QCOMPARE(dialogs.Errors.first(), QStringLiteral("'abc' は整数ではありません"));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
