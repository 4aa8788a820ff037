// The drag between controls: one at a time, led by its source, which holds the mouse until the
// drag ends.
#include "TControl.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <memory>

namespace {

// Runs one drag at a time between controls. BeginDrag asks the source for a drag object, opens a
// session, grabs the mouse and sets the forbidden cursor. DragMoveTo finds the enabled control
// under the point and sends it enter, move or leave through DragOver; the target's answer sets the
// cursor and decides whether a drop may follow. EndDrag detaches the session, drops on the target
// or sends it a leave, then tells the source through DoEndDrag. The session is held in one global
// pointer, and Escape pressed anywhere ends the drag without a drop.
struct TDragSession : QObject {
    QPointer<TControl> Source;
    QPointer<TDragObject> Object;
    QPointer<TControl> Target;
    QPoint TargetPos;
    bool Accepted = false;

    // What the drag events name as their source: the drag object, else the source control.
    QObject* Carried() const { return Object ? static_cast<QObject*>(Object) : Source.data(); }

    // Installed on the whole application, so Escape reaches it whichever widget has focus; the key
    // press is swallowed, and every other event passes on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        if (Source)
            Source->EndDrag(false);
        return true;
    }
};

// The running drag, or null. BeginDrag sets it and Detach clears it, so at most one drag exists.
TDragSession* Session = nullptr;

// The enabled control under a point of the screen.
TControl* DragTargetAt(const QPoint& globalPos)
{
    // Walks up from the widget under the point to the nearest control that is enabled; a disabled
    // control is passed over in favour of an enabled control above it.
    for (QWidget* widget = QApplication::widgetAt(globalPos); widget; widget = widget->parentWidget())
        if (auto* control = qobject_cast<TControl*>(widget); control && control->isEnabled())
            return control;
    return nullptr;
}

// Takes the running drag out of the application.
TDragSession* Detach()
{
    // The caller owns the returned session and must delete it.
    TDragSession* session = Session;
    Session = nullptr;
    qApp->removeEventFilter(session);
    QGuiApplication::restoreOverrideCursor();
    return session;
}

} // namespace

bool TControl::Dragging() const
{
    return Session && Session->Source == this;
}

void TControl::BeginDrag()
{
    if (Session)
        return;
    TDragObject* object = nullptr;
    // The source may set object; if it stays null, drag events carry the source control itself.
    DoStartDrag(object);
    Session = new TDragSession;
    Session->Source = this;
    Session->Object = object;
    qApp->installEventFilter(Session);
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    grabMouse();
    // Sends the control under the cursor its enter report at once, before the mouse moves.
    DragMoveTo(QCursor::pos());
}

void TControl::DragMoveTo(const QPoint& globalPos)
{
    TControl* target = DragTargetAt(globalPos);
    QObject* carried = Session->Carried();
    TDragState state = dsDragMove;
    if (target != Session->Target) {
        if (TControl* left = Session->Target) {
            const QPoint at = left->mapFromGlobal(globalPos);
            left->DragOver(carried, at.x(), at.y(), dsDragLeave);
            // The leave handler may have ended the drag and deleted the session, so nothing more
            // is touched.
            if (!Dragging())
                return;
        }
        Session->Target = target;
        state = dsDragEnter;
    }
    const QPoint at = target ? target->mapFromGlobal(globalPos) : QPoint();
    const bool accepted = target && target->DragOver(carried, at.x(), at.y(), state);
    if (!Dragging())
        return;
    // Kept for EndDrag, which drops only if this last report was accepted, and only at this point.
    Session->TargetPos = at;
    Session->Accepted = accepted;
    QGuiApplication::changeOverrideCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TControl::EndDrag(bool drop)
{
    if (!Dragging())
        return;
    releaseMouse();
    std::unique_ptr<TDragSession> session(Detach());
    // Lets the code below notice if a drop or leave handler destroys this source control.
    QPointer<TControl> self(this);
    QObject* carried = session->Carried();
    TControl* target = session->Target;
    const QPoint at = session->TargetPos;
    // With drop false, as on Escape, even a target that accepted gets a leave instead of a drop.
    const bool accepted = drop && target && session->Accepted;
    if (accepted)
        target->DragDrop(carried, at.x(), at.y());
    else if (target)
        target->DragOver(carried, at.x(), at.y(), dsDragLeave);
    if (!self)
        return;
    // Target is a QPointer, so a target that its own drop handler destroys gives DoEndDrag null.
    if (accepted && session->Target)
        DoEndDrag(session->Target, at.x(), at.y());
    else
        DoEndDrag(nullptr, 0, 0);
}

void TControl::ForgetDrag()
{
    if (!Session)
        return;
    // When the source goes away, the drag ends with no reports. When the target goes away, it
    // stops being the target and a later EndDrag drops nowhere.
    if (Session->Source == this) {
        releaseMouse();
        delete Detach();
    } else if (Session->Target == this) {
        Session->Target = nullptr;
        Session->Accepted = false;
    }
}
