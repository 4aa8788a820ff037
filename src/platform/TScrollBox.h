#pragma once
// A scroll box: a window's client area that scrolls when its controls lie beyond it (the
// window's automatic scroll bars). The controls shown in the box stand at their Left and Top on
// the box itself, a plane that grows to hold every control that is not hidden and is never
// smaller than the part of it in sight. View() is what shows that part, with a scroll bar in
// each direction in which the plane is larger: the form places the view, never the box.
// ClientWidth and ClientHeight are the size of the part in sight.
#include "TControl.h"

class QScrollArea;

class TScrollBox : public TWinControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;

    // The view of the box, made at the first call (with the box in it and no parent of its
    // own): place it in the form.
    QScrollArea* View();

    int ClientWidth() const override;
    int ClientHeight() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the plane to its controls and its view; runs once after a batch of changes.
    void UpdateExtent();
    void RequestExtent();

    QScrollArea* FView = nullptr;
};
