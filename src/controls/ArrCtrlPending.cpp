// The deferred binding of control arrays whose elements were not all there when their form was
// read: the list of pending arrays, its worker, the hand-over, start-up and shutdown.
#include "ArrCtrl.h"
#include "ArrCtrlPending.h"

#include <QCoreApplication>
#include <functional>

namespace {

// The list is shared with the worker and with every posted call, so a call still queued after
// shutdown can still read Stop.
std::shared_ptr<TPendingArrays> PendingArrays;
// The last worker started. It is kept after its run ends, until the next hand-over or the shutdown
// waits for it and deletes it.
TEventSetThread* EventSetWorker = nullptr;

// Tells the waiting worker about the next event the user-interface thread handles.
class TTurnWatcher : public QObject {
public:
    explicit TTurnWatcher(std::shared_ptr<TPendingArrays> pending) : FPending(std::move(pending)) {}

    // Installed on the application object, the filter sees the next event that the user-interface
    // thread dispatches.
    void Arm() { QCoreApplication::instance()->installEventFilter(this); }
    void Disarm() { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        // The watcher fires once: it removes itself, sets Turn and wakes the worker, and it
        // returns false so that the event is still handled as usual.
        Disarm();
        std::unique_lock lock(FPending->Lock);
        FPending->Turn = true;
        FPending->Changed.notify_all();
        return false;
    }

private:
    std::shared_ptr<TPendingArrays> FPending;
};

TTurnWatcher* TurnWatcher = nullptr;

} // namespace

TEventSetThread::TEventSetThread(std::shared_ptr<TPendingArrays> pending) : FPending(std::move(pending))
{
    start();
}

void TEventSetThread::run()
{
    Execute();
}

void TEventSetThread::Execute()
{
    int i = 0;
    for (;;) {
        {
            std::unique_lock lock(FPending->Lock);
            if (FPending->Stop)
                return;
            // FEnded is set under the lock, so a hand-over that finds it false knows that this run
            // will still reach the array it appended.
            if (FPending->List.isEmpty()) {
                FEnded = true;
                return;
            }
            // The list may have shrunk while the lock was free; in that case the pass starts again
            // from the front.
            if (i >= FPending->List.size())
                i = 0;
            FCurrentIndex = i;
        }
        if (!Synchronize())
            return;
        std::unique_lock lock(FPending->Lock);
        if (FPending->Stop)
            return;
        // A bound array leaves the list, and the next array moves up to position i; an unbound
        // array is passed over. For the list [A, B], with A failing and B binding: i goes to 1, B
        // leaves, i = 1 reaches the end of [A], and the worker waits for a turn before it retries
        // A.
        if (FLastResult)
            FPending->List.removeOne(FAttempted);
        else
            ++i;
        FAttempted = nullptr;
        const bool passEnded = i >= FPending->List.size();
        if (passEnded)
            i = 0;
        if (FPending->List.isEmpty()) {
            FEnded = true;
            return;
        }
        lock.unlock();
        if (passEnded && !WaitForTurn())
            return;
    }
}

void TEventSetThread::SyncHookPending()
{
    TArCntrl* array = nullptr;
    {
        // Only the pointer is read under the lock. HookAllPending runs without the lock, because
        // an array destroyed during the attempt calls LeavePending, which takes the same lock.
        std::unique_lock lock(FPending->Lock);
        if (FCurrentIndex < FPending->List.size())
            array = FPending->List.at(FCurrentIndex);
    }
    FLastResult = array && array->HookAllPending();
    std::unique_lock lock(FPending->Lock);
    // An array destroyed during its attempt has left the list already.
    FAttempted = FPending->List.contains(array) ? array : nullptr;
}

bool TEventSetThread::PostAndWait(bool TPendingArrays::*done, std::function<void()> call)
{
    std::shared_ptr<TPendingArrays> pending = FPending;
    {
        std::unique_lock lock(pending->Lock);
        // The flag is cleared before the call is posted, so a value left from an earlier call
        // cannot end this wait.
        pending.get()->*done = false;
    }
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application nothing would run the call, so the worker ends as if it had been told
    // to stop.
    if (!application)
        return false;
    // Once the worker was told to stop the call does nothing: shutdown may have released what
    // it would touch.
    QMetaObject::invokeMethod(application, [pending, call = std::move(call)] {
        {
            std::unique_lock lock(pending->Lock);
            if (pending->Stop)
                return;
        }
        call();
    }, Qt::QueuedConnection);
    // The call is queued to the application object, so it runs on that object's thread while the
    // worker sleeps here until done or Stop is set.
    std::unique_lock lock(pending->Lock);
    while (!(pending.get()->*done) && !pending->Stop)
        pending->Changed.wait(lock);
    return !pending->Stop;
}

bool TEventSetThread::Synchronize()
{
    return PostAndWait(&TPendingArrays::AttemptDone, [this, pending = FPending] {
        SyncHookPending();
        std::unique_lock lock(pending->Lock);
        pending->AttemptDone = true;
        pending->Changed.notify_all();
    });
}

bool TEventSetThread::WaitForTurn()
{
    // The posted call arms the watcher on the user-interface thread. A call still queued at
    // shutdown returns on Stop before it can reach the deleted watcher.
    return PostAndWait(&TPendingArrays::Turn, [] { TurnWatcher->Arm(); });
}

void HandOverPending(TArCntrl* array)
{
    if (!PendingArrays)
        return;
    {
        std::unique_lock lock(PendingArrays->Lock);
        PendingArrays->List.append(array);
        // The append and this check happen under one lock, so a worker that has not ended will
        // still find the array.
        if (EventSetWorker && !EventSetWorker->FEnded)
            return;
    }
    if (EventSetWorker) {
        // A worker that has set FEnded may not have returned from run yet, so it is waited for
        // before it is deleted.
        EventSetWorker->wait();
        delete EventSetWorker;
    }
    EventSetWorker = new TEventSetThread(PendingArrays);
}

void LeavePending(TArCntrl* array)
{
    if (!PendingArrays)
        return;
    std::unique_lock lock(PendingArrays->Lock);
    // Every entry of the array goes. The worker also forgets the array if it was the last one
    // attempted, so its removal after that attempt cannot match this pointer.
    PendingArrays->List.removeAll(array);
    if (EventSetWorker && EventSetWorker->FAttempted == array)
        EventSetWorker->FAttempted = nullptr;
}

void ArrCtrlStartup()
{
    PendingArrays = std::make_shared<TPendingArrays>();
    EventSetWorker = nullptr;
    TurnWatcher = new TTurnWatcher(PendingArrays);
}

void ArrCtrlShutdown()
{
    if (!PendingArrays)
        return;
    {
        std::unique_lock lock(PendingArrays->Lock);
        // Stop ends every wait of the worker, and the list is emptied so that no further attempt
        // is made.
        PendingArrays->Stop = true;
        PendingArrays->List.clear();
        PendingArrays->Changed.notify_all();
    }
    if (EventSetWorker) {
        // Every wait of the worker ends on Stop, so this wait returns even though the
        // user-interface thread is not handling events.
        EventSetWorker->wait();
        delete EventSetWorker;
        EventSetWorker = nullptr;
    }
    // The filter is removed only while an application still exists.
    if (QCoreApplication::instance())
        TurnWatcher->Disarm();
    delete TurnWatcher;
    TurnWatcher = nullptr;
    PendingArrays.reset();
}

QList<TArCntrl*> PendingArrayList()
{
    if (!PendingArrays)
        return {};
    std::unique_lock lock(PendingArrays->Lock);
    return PendingArrays->List;
}

bool EventSetWorkerRunning()
{
    if (!PendingArrays || !EventSetWorker)
        return false;
    std::unique_lock lock(PendingArrays->Lock);
    // A run told to stop returns without setting FEnded, so isFinished covers that case.
    return !EventSetWorker->FEnded && !EventSetWorker->isFinished();
}
