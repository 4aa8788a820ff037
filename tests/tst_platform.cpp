// The small platform stand-ins: the timer and the guard.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "Guard.h"
#include "TTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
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
