/*
 * Turns Qt mouse events into the control's signals. A left press arms FClicked, and the release
 * raises OnClick only inside the control. While a drag runs, move and release events feed the drag
 * instead. ButtonOf and ShiftOf translate Qt's buttons and modifiers. TWinControl reports its
 * contents rectangle as the client size.
 */
#include "TControl.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace {

// False for back, forward and other extra buttons, and callers then ignore the event.
bool ButtonOf(Qt::MouseButton button, TMouseButton& result)
{
    switch (button) {
    case Qt::LeftButton: result = mbLeft; return true;
    case Qt::RightButton: result = mbRight; return true;
    case Qt::MiddleButton: result = mbMiddle; return true;
    default: return false;
    }
}

// Held keys and held buttons together. On a release, Qt no longer counts the released button in
// buttons().
TShiftState ShiftOf(const QMouseEvent* event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys & Qt::ShiftModifier) shift |= ssShift;
    if (keys & Qt::AltModifier) shift |= ssAlt;
    if (keys & Qt::ControlModifier) shift |= ssCtrl;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

} // namespace

// A control starts without a size of its own, whether it has a parent yet or not.
TControl::TControl(QWidget* parent) : QWidget(parent), TComponent(this, nullptr)
{
    resize(0, 0);
}

TControl::TControl(TComponent* owner) : QWidget(nullptr), TComponent(this, owner)
{
    resize(0, 0);
}

TControl::~TControl()
{
    // Runs before Destroying, while the object is still a whole TControl.
    ForgetDrag();
    Destroying();
}

void TControl::SetParent(QWidget* parent)
{
    // setParent hides the widget, so the visibility and position are read first and restored
    // afterwards.
    const bool hidden = !Visible();
    const QPoint position = pos();
    setParent(parent);
    move(position);
    if (parent && !hidden)
        show();
}

bool TControl::Visible() const
{
    // Hidden only after an explicit hide. A control never shown or hidden counts as visible.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TControl::SetVisible(bool visible)
{
    if (parentWidget())
        setVisible(visible);
    else if (!visible)
        hide();
    else
        // A control without a parent is no window: it shows once it has one.
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

void TControl::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    TextChanged();
}

void TControl::SetName(const QString& name)
{
    // Decided before the rename, since it compares the old name with the text. Example: Label1
    // showing "Label1" and renamed Title shows "Title", while one showing "Total" keeps its text.
    const bool follow = ShowsCaption() && !Loading() && (!Owner() || !Owner()->Loading()) && Name() == FText;
    TComponent::SetName(name);
    if (follow)
        SetText(name);
}

void TControl::Click()
{
    emit OnClick(this);
}

void TControl::DblClick()
{
    emit OnDblClick(this);
}

bool TControl::DragOver(QObject* source, int x, int y, TDragState state)
{
    bool accept = isSignalConnected(QMetaMethod::fromSignal(&TControl::OnDragOver));
    if (accept)
        emit OnDragOver(this, source, x, y, state, accept);
    return accept;
}

void TControl::DragDrop(QObject* source, int x, int y)
{
    emit OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject)
{
    emit OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(QObject* target, int x, int y)
{
    emit OnEndDrag(this, target, x, y);
}

bool TControl::Pressed(const QMouseEvent* event, TMouseButton& button)
{
    if (!ButtonOf(event->button(), button))
        return false;
    if (button == mbLeft && FDragMode == dmAutomatic) {
        BeginDrag();
        return false;
    }
    return true;
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!Pressed(event, button))
        return;
    // Only the press event arms the click. The double click's press does not, so its release
    // raises no OnClick.
    if (button == mbLeft)
        FClicked = true;
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(this, button, ShiftOf(event), at.x(), at.y());
}

void TControl::mouseMoveEvent(QMouseEvent* event)
{
    if (Dragging()) {
        DragMoveTo(event->globalPosition().toPoint());
        return;
    }
    const QPoint at = event->position().toPoint();
    emit OnMouseMove(this, ShiftOf(event), at.x(), at.y());
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release during a drag drops at that point and raises no OnMouseUp or OnClick.
    if (Dragging()) {
        DragMoveTo(event->globalPosition().toPoint());
        EndDrag(true);
        return;
    }
    TMouseButton button;
    if (!ButtonOf(event->button(), button))
        return;
    const QPoint at = event->position().toPoint();
    // Cleared on every left release, so each click needs a new press. A release outside rect(), at
    // -3, 10 for example, raises none.
    if (button == mbLeft && FClicked) {
        FClicked = false;
        if (rect().contains(at))
            Click();
    }
    emit OnMouseUp(this, button, ShiftOf(event), at.x(), at.y());
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!Pressed(event, button))
        return;
    if (button == mbLeft)
        DblClick();
    const QPoint at = event->position().toPoint();
    // Qt sends this instead of a second press event, so ssDouble marks that second press.
    emit OnMouseDown(this, button, ShiftOf(event) | ssDouble, at.x(), at.y());
}

TWinControl::TWinControl(QWidget* parent) : TControl(parent) {}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

int TWinControl::ClientWidth() const
{
    // Contents margins are left out of the area.
    return contentsRect().width();
}

int TWinControl::ClientHeight() const
{
    return contentsRect().height();
}
