// The deferred binding: an array whose elements were not all there when its form was read is
// attempted again by a real worker thread, every attempt on the user-interface thread, until it
// completes; pending arrays are attempted in turn; the worker ends with an empty list and a
// later hand-over starts another; program end never waits for a user-interface thread that has
// stopped handling events.
#include "ArrCtrl.h"
#include "FormReader.h"
#include "StdArr.h"
#include "TForm.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// A label array that notes every binding attempt of an item: its name, and "+" when the item
// had its control, "-" when not.
class TLoggingArray : public TArLabel {
    Q_OBJECT
public:
    TLoggingArray(TComponent* owner, const QString& name, QStringList* log) : TArLabel(owner), FLog(log) { SetName(name); }

    bool HookEvents(TControl* control) override
    {
        FLog->append(Name() + (control ? "+" : "-"));
        return TArLabel::HookEvents(control);
    }

private:
    QStringList* FLog;
};

// Reads an array of `items` items as a form description would: the controls given, and the
// missing ones (nullptr) still waiting for their form; then Loaded.
void ReadAsLoaded(TArCntrl* array, const QList<TControl*>& items)
{
    array->SetLoading(true);
    for (TControl* control : items)
        array->Collection()->AddItem()->SetCntrl(control);
    array->SetArrayCount(int(items.size()));
    array->Loaded();
}

// Turns of the event loop while a test waits, as a running program has them.
struct TTicker {
    QTimer Timer;
    TTicker()
    {
        Timer.setInterval(1);
        Timer.start();
    }
};

// Whether the log is the two names taking turns.
bool Alternates(const QStringList& log, const QString& a, const QString& b)
{
    for (qsizetype i = 1; i < log.size(); ++i)
        if (log.at(i) == log.at(i - 1) || (log.at(i) != a && log.at(i) != b))
            return false;
    return true;
}

} // namespace

class TestDeferredBinding : public QObject {
    Q_OBJECT
private slots:
    void init() { ArrCtrlStartup(); }
    void cleanup() { ArrCtrlShutdown(); }

    void elementOnAFormNotYetRead()
    {
        TForm first;
        ReadComponentText(&first, R"(FormFirst : TForm {
            Here : TLabel { }
            Titles : TArLabel {
                Collection = [
                    { Cntrl = Here }
                    { Cntrl = FormLater.There }
                ]
                NumOfArry = 2
            }
        })", QStringLiteral("first"));
        auto* titles = ComponentNamed<TArLabel>(&first, "Titles");
        QVERIFY(titles->Collection()->ItemAt(0)->EventSeted());
        QVERIFY(!titles->Collection()->ItemAt(1)->EventSeted());
        QCOMPARE(PendingArrayList(), QList<TArCntrl*>{titles});
        QVERIFY(EventSetWorkerRunning());

        TTicker ticker;
        QTest::qWait(30);
        QCOMPARE(PendingArrayList(), QList<TArCntrl*>{titles});
        TForm later;
        ReadComponentText(&later, "FormLater : TForm {\n There : TLabel { }\n}", QStringLiteral("later"));
        QTRY_VERIFY(PendingArrayList().isEmpty());
        QTRY_VERIFY(!EventSetWorkerRunning());
        QVERIFY(titles->Collection()->ItemAt(1)->EventSeted());
        QList<int> clicked;
        connect(titles, &TArCntrl::OnClick, this, [&](QObject*, int index) { clicked << index; });
        ComponentNamed<TLabel>(&later, "There")->Click();
        QCOMPARE(clicked, QList<int>{1});
    }

    void twoPendingArraysAreAttemptedInTurn()
    {
        QStringList log;
        TForm form;
        TLabel label(static_cast<TComponent*>(&form));
        auto* a = new TLoggingArray(&form, "A", &log);
        auto* b = new TLoggingArray(&form, "B", &log);
        ReadAsLoaded(a, {nullptr});
        ReadAsLoaded(b, {&label, nullptr});
        QCOMPARE(log, (QStringList{"A-", "B+", "B-"}));
        QCOMPARE(PendingArrayList(), (QList<TArCntrl*>{a, b}));
        log.clear();
        {
            TTicker ticker;
            QTRY_VERIFY(log.size() >= 8);
        }
        // B's bound item is not bound again.
        QVERIFY2(Alternates(log.mid(log.indexOf("A-")), "A-", "B-"), qPrintable(log.join(' ')));

        a->Collection()->ItemAt(0)->SetCntrl(&label);
        log.clear();
        {
            TTicker ticker;
            QTRY_VERIFY(log.count("B-") >= 4);
        }
        QCOMPARE(PendingArrayList(), QList<TArCntrl*>{b});
        QCOMPARE(log.count("A+"), 1);
        QVERIFY(!log.contains("A-") || log.indexOf("A-") < log.indexOf("A+"));
        QVERIFY(EventSetWorkerRunning());
    }

    void handOverAfterTheWorkerEndedStartsAnother()
    {
        TForm form;
        TLabel label(static_cast<TComponent*>(&form));
        TTicker ticker;
        for (int round = 0; round < 2; ++round) {
            auto array = std::make_unique<TArLabel>(&form);
            ReadAsLoaded(array.get(), {nullptr});
            QVERIFY(EventSetWorkerRunning());
            array->Collection()->ItemAt(0)->SetCntrl(&label);
            QTRY_VERIFY(PendingArrayList().isEmpty());
            QTRY_VERIFY(!EventSetWorkerRunning());
            QVERIFY(array->Collection()->ItemAt(0)->EventSeted());
        }
    }

    void destroyedPendingArrayLeavesTheList()
    {
        TForm form;
        auto* array = new TArLabel(&form);
        ReadAsLoaded(array, {nullptr});
        QCOMPARE(PendingArrayList().size(), 1);
        delete array;
        QVERIFY(PendingArrayList().isEmpty());
        TTicker ticker;
        QTRY_VERIFY(!EventSetWorkerRunning());
    }

    void anArrayThatNeverCompletesWaitsForTheEventLoop()
    {
        QStringList log;
        TForm form;
        auto* array = new TLoggingArray(&form, "Never", &log);
        ReadAsLoaded(array, {nullptr});
        // Without other events the worker makes one pass and then waits.
        QTest::qWait(200);
        QVERIFY2(log.size() <= 3, qPrintable(log.join(' ')));
        const qsizetype idle = log.size();
        {
            TTicker ticker;
            QTRY_VERIFY(log.size() >= idle + 20);
        }
        QVERIFY(EventSetWorkerRunning());
        QCOMPARE(PendingArrayList().size(), 1);
    }

    void programEndDoesNotWaitForTheUserInterfaceThread()
    {
        QStringList log;
        TForm form;
        auto* array = new TLoggingArray(&form, "Never", &log);
        ReadAsLoaded(array, {nullptr});
        {
            TTicker ticker;
            QTRY_VERIFY(log.size() >= 5);
        }
        // The worker has asked for its next attempt, and this thread handles no event now.
        QThread::msleep(20);
        QElapsedTimer clock;
        clock.start();
        ArrCtrlShutdown();
        QVERIFY(clock.elapsed() < 5000);
        // An attempt asked for before the end touches nothing.
        const qsizetype ended = log.size();
        TTicker ticker;
        QTest::qWait(30);
        QCOMPARE(log.size(), ended);
        // Past the end nothing is handed over any more.
        auto* late = new TLoggingArray(&form, "Late", &log);
        ReadAsLoaded(late, {nullptr});
        QVERIFY(PendingArrayList().isEmpty());
        QVERIFY(!EventSetWorkerRunning());
    }
};

QTEST_MAIN(TestDeferredBinding)
#include "tst_deferredbinding.moc"
