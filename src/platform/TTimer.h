#pragma once
// A timer whose interval is its running mark: 0 stops it, a non-zero interval starts it, and
// setting the interval it already runs at changes nothing (the period is not restarted).
#include "Events.h"

#include <QObject>
#include <QTimer>

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner = nullptr);

    int Interval() const { return FInterval; }
    void SetInterval(int milliseconds);
    bool Running() const { return FTimer.isActive(); }

    // Raised on every period, inside the exception guard.
    TNotifyEvent OnTimer;

private:
    QTimer FTimer;
    int FInterval = 0;
};
