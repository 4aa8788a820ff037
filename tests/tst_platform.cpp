// The small platform stand-ins: the timer, the guard and the key-down event.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "Guard.h"
#include "TKeyDown.h"
#include "TTimer.h"

#include <QComboBox>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void timerIntervalIsItsRunningMark()
    {
        // A non-zero interval both sets the period and starts the timer, and zero stops it, so
        // Running() follows the interval with no separate start or stop call.
        TTimer timer;
        int ticks = 0;
        // The handler is given the timer itself as its sender.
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
        // 80 ms covers four 20 ms periods, so any tick still pending after SetInterval(0) would
        // show up as a changed count.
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
        // Over 350 ms the interval is set again about every 10 ms. If each call restarted the 100
        // ms countdown, no tick would ever fire; left alone, ticks come at about 100, 200 and 300
        // ms, hence the bound of two.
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
        // Guarded catches the exception, hands its message to the error box (recorded by
        // DialogDouble) and returns normally, so the next Guarded call still runs.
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
            // Stopping the timer before throwing keeps the handler to one run, so exactly one
            // error is expected.
            timer.SetInterval(0);
            throw EConvertError::NotInteger(QStringLiteral("abc"));
        };
        timer.SetInterval(10);
        QTRY_COMPARE(dialogs.Errors.size(), 1);
        QCOMPARE(dialogs.Errors.first(), QStringLiteral("'abc' は整数ではありません"));
    }

    void virtualKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("code");
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("letter") << int(Qt::Key_M) << int('M');
        QTest::newRow("digit") << int(Qt::Key_7) << int('7');
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0x1B;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0x28;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0x74;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0x2E;
        // Keys with no virtual code map to 0, including a character key such as '!'.
        QTest::newRow("unknown key") << int(Qt::Key_VolumeUp) << 0;
        QTest::newRow("character key") << int(Qt::Key_Exclam) << 0;
    }
    void virtualKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(int, code);
        QCOMPARE(int(VirtualKeyOf(qtKey)), code);
    }

    // The keys of an editable combo box reach its key-down handler once each (the shift key
    // itself too), before the box takes them, with their shift state; a failing handler ends in
    // the error box.
    void keyDownOfAComboBox()
    {
        DialogDouble dialogs;
        QComboBox box;
        box.setEditable(true);
        QList<QPair<int, Qt::KeyboardModifiers>> keys;
        QString textSeen;
        SetOnKeyDown(&box, [&](QObject* sender, quint16 key, TShiftState shift) {
            QCOMPARE(sender, &box);
            keys.append({key, shift});
            // The text read here is what the box held before the key reached it.
            textSeen = box.currentText();
            if (key == 'X')
                throw EConvertError::NotInteger(QStringLiteral("x"));
        });
        QTest::keyClick(&box, Qt::Key_A);
        // An empty text shows the handler ran before the box inserted the 'a'.
        QCOMPARE(textSeen, QString());
        // Shift+Return gives two calls: the shift key itself (0x10), then Return as 13, both with
        // Shift held.
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_X);
        // "ax" shows the box still takes the 'x' after the handler throws, and that Return left
        // the text unchanged.
        QCOMPARE(box.currentText(), QStringLiteral("ax"));
        const QList<QPair<int, Qt::KeyboardModifiers>> expected{
            {'A', Qt::NoModifier}, {0x10, Qt::ShiftModifier}, {13, Qt::ShiftModifier}, {'X', Qt::NoModifier}};
        QCOMPARE(keys, expected);
        QCOMPARE(dialogs.Errors.size(), 1);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
