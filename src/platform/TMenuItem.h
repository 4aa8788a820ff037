#pragma once
// A menu item whose check mark changes only when the program sets it: choosing the item does
// not check or uncheck it, so its handler sees the mark as it was before the click.
#include "Events.h"

#include <QAction>

class TMenuItem : public QAction {
    Q_OBJECT
public:
    TMenuItem(const QString& name, const QString& caption, QObject* parent);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

    // Raised when the user chooses the item, inside the exception guard.
    TNotifyEvent OnClick;
};
