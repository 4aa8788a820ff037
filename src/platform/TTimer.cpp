/*
 * Wraps a QTimer whose timeout calls OnTimer through Guarded, with the TTimer as sender.
 */
#include "TTimer.h"

#include "Guard.h"

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            Guarded([this] { OnTimer(this); });
    });
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == FInterval)
        return;
    FInterval = milliseconds;
    // Only a positive interval starts the timer; 0 or a negative value stops it.
    if (milliseconds > 0)
        FTimer.start(milliseconds);
    else
        FTimer.stop();
}
