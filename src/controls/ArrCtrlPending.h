#pragma once
// The deferred binding's worker and hand-over, seen only by the control-array unit.
//
// The worker steps through the pending arrays in list order, one attempt (HookAllPending of
// one array) at a time, each run on the user-interface thread while the worker waits; an array
// leaves the list with the attempt that binds all its items, and the worker's run ends when the
// list is empty or it is told to stop. Between the attempts of one pass there is no pause; after
// a pass through the whole list the worker waits for the next turn of the user-interface
// thread's event loop (the next event it handles that is not an attempt), so that an array
// that never completes costs nothing while the program is idle.
//
// The worker never touches an array itself, and every wait of it ends when it is told to stop:
// it never waits for a user-interface thread that no longer handles events.
#include <QList>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class TArCntrl;

// The list of pending arrays and what the worker and the user-interface thread share, behind
// one lock.
struct TPendingArrays {
    std::mutex Lock;
    std::condition_variable Changed;
    QList<TArCntrl*> List;
    bool Stop = false;
    bool AttemptDone = false;
    bool Turn = false;
};

class TEventSetThread : public QThread {
    Q_OBJECT
public:
    // Starts the worker at once.
    explicit TEventSetThread(std::shared_ptr<TPendingArrays> pending);

    // True once the run has ended because the list ran dry (read under the list's lock).
    bool FEnded = false;
    // The array of the attempt just run, until the worker has handled its result.
    TArCntrl* FAttempted = nullptr;

protected:
    void run() override;

private:
    void Execute();
    // One attempt, on the user-interface thread.
    void SyncHookPending();
    // Runs SyncHookPending on the user-interface thread and waits until it has run; false
    // when the worker was told to stop.
    bool Synchronize();
    // Waits for the next turn of the user-interface thread's event loop; false when told to stop.
    bool WaitForTurn();
    // Runs call on the user-interface thread and waits until done is set; false when told to
    // stop first.
    bool PostAndWait(bool TPendingArrays::*done, std::function<void()> call);

    std::shared_ptr<TPendingArrays> FPending;
    bool FLastResult = false;
    int FCurrentIndex = 0;
};

// The last step of TArCntrl::Loaded when not all items could be bound.
void HandOverPending(TArCntrl* array);
// An array that is destroyed leaves the list first.
void LeavePending(TArCntrl* array);
