#include "TMenuItem.h"

#include "Guard.h"

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* parent) : QAction(caption, parent)
{
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this](bool checked) {
        // Qt has already flipped a checkable item; put the mark back as it was.
        if (isCheckable())
            SetChecked(!checked);
        if (OnClick)
            Guarded([this] { OnClick(this); });
    });
}

void TMenuItem::SetChecked(bool checked)
{
    setCheckable(true);
    setChecked(checked);
}
