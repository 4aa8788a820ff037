/*
 * Implements the control array: its element items, the binding of each element's events to the
 * array's E sinks, and the growth and shrinking of the array through its NumOfArry property.
 * Elements enter through AddControl, which binds them and appends an item, and leave through
 * DeleteAt, which unbinds them. SetArrayCount makes, names and places new elements when the count
 * is raised and deletes elements from the end when it is lowered. While loading, SetArrayCount
 * only records the count and AddControl does not count, so NumOfArry and the collection's size may
 * differ; ControlAt reaches only positions below both. Loaded binds what it can and hands the rest
 * to the deferred binding, and Notification drops elements destroyed elsewhere.
 */
#include "ArrCtrl.h"

#include "ArrCtrlPending.h"
#include "ComponentClasses.h"
#include "DialogService.h"
#include "EventBinding.h"
#include "Exceptions.h"
#include "TForm.h"

#include <algorithm>

namespace {

// The call runs during static initialisation; the flag exists only to make that call happen and is
// not read here.
const bool Registered = RegisterComponentClass(&TArCntrl::staticMetaObject);

// The array's sink for an event: "E" and the event's name, with the event's parameters.
QMetaMethod SinkFor(const TArCntrl* array, const TEventProperty& event)
{
    // Both callers test the result with isValid, and an invalid method stands for no sink.
    return FindHandler(array, "E" + event.Name.toLatin1(), event.TypeInfo);
}

} // namespace

TCntrlItem::TCntrlItem(TCollection* collection) : TCollectionItem(collection) {}

void TCntrlItem::Assign(const TCollectionItem* source)
{
    if (const auto* item = qobject_cast<const TCntrlItem*>(source))
        FCntrl = item->FCntrl;
    else
        TCollectionItem::Assign(source);
}

TCntrls::TCntrls() : TCollection(&TCntrlItem::staticMetaObject) {}

TCntrlItem* TCntrls::AddItem()
{
    return static_cast<TCntrlItem*>(Add());
}

TCntrlItem* TCntrls::ItemAt(int index) const
{
    return static_cast<TCntrlItem*>(Items(index));
}

void ListEventProperties(const TComponent* component, QList<TEventProperty>& list)
{
    for (const QMetaMethod& event : EventsOf(component->Object()->metaObject()))
        list.append({QString::fromLatin1(event.name()), event});
}

TArCntrl::TArCntrl(TComponent* owner)
    : QObject(nullptr), TComponent(this, owner), FElementClass(&TControl::staticMetaObject), FCollection(new TCntrls)
{
}

TArCntrl::~TArCntrl()
{
    // The array leaves the deferred list first, so the worker never attempts an array that is
    // being destroyed.
    LeavePending(this);
    // ControlAt gives nullptr past the count, and UnhookEvents ignores nullptr.
    for (int i = 0; i < FNumOfArry; ++i)
        UnhookEvents(ControlAt(i));
    FNumOfArry = 0;
    delete FCollection;
    // Notification returns on a null collection, so nothing it receives during Destroying touches
    // the released items.
    FCollection = nullptr;
    Destroying();
}

TControl* TArCntrl::ControlAt(int index) const
{
    // The count and the collection may differ while loading, so both of them bound the index.
    if (index < 0 || index >= FNumOfArry || index >= FCollection->Count())
        return nullptr;
    return FCollection->ItemAt(index)->Cntrl();
}

int TArCntrl::IndexOfControl(const TControl* control) const
{
    for (int i = 0; i < FCollection->Count(); ++i)
        if (FCollection->ItemAt(i)->Cntrl() == control)
            return i;
    return -1;
}

int TArCntrl::AddControl(TControl* control)
{
    // The refusal is raised before anything changes, so a refused control leaves the array as it
    // was.
    if (!AcceptsControl(control))
        throw EInvalidOperation(QStringLiteral("%1 オブジェクトは受け入れられません").arg(control->ClassName()));
    HookEvents(control);
    FCollection->AddItem()->SetCntrl(control);
    // While loading, NumOfArry comes from its property, so the items that are added are not
    // counted a second time.
    if (!Loading())
        ++FNumOfArry;
    return FCollection->Count() - 1;
}

void TArCntrl::DeleteAt(int index)
{
    if (index < 0 || index >= FNumOfArry || index >= FCollection->Count())
        return;
    // The element is unbound while ControlAt can still reach it; the control itself lives on.
    UnhookEvents(ControlAt(index));
    FCollection->Delete(index);
    --FNumOfArry;
}

TControl* TArCntrl::CreateElement(int, TComponent* owner)
{
    TComponent* component = CreateComponent(FElementClass, owner);
    auto* control = component ? qobject_cast<TControl*>(component->Object()) : nullptr;
    // A component of a class that is no control is destroyed before the error, so the owner is
    // left with nothing.
    if (!control) {
        delete component;
        throw EInvalidOperation(QStringLiteral("%1 は作れません").arg(QLatin1String(FElementClass->className())));
    }
    return control;
}

bool TArCntrl::HookEvents(TControl* control)
{
    if (!control)
        return false;
    // The array asks to be told when the control is destroyed, and Notification then drops its
    // item.
    control->FreeNotification(this);
    QList<TEventProperty> events;
    ListEventProperties(control, events);
    for (const TEventProperty& event : std::as_const(events)) {
        const QMetaMethod sink = SinkFor(this, event);
        if (sink.isValid())
            SetEventHandler(control, event.TypeInfo, this, sink);
        else if (Designing())
            Dialogs().ShowMessage(QStringLiteral("オブジェクト %1 のイベント %2 に対するハンドラはありません").arg(control->Name(), event.Name));
    }
    // The result is true for every non-null control, even one for which no event had a sink.
    return true;
}

void TArCntrl::UnhookEvents(TControl* control)
{
    if (!control)
        return;
    QList<TEventProperty> events;
    ListEventProperties(control, events);
    // Only events with a sink are cleared, which are the ones HookEvents may have set; the
    // handlers of the other events stay.
    for (const TEventProperty& event : std::as_const(events))
        if (SinkFor(this, event).isValid())
            ClearEventHandler(control, event.TypeInfo);
}

bool TArCntrl::AcceptsControl(const TControl* control) const
{
    const QMetaObject* controlClass = control->metaObject();
    // With element class TControl any control passes. With a narrower element class, a control of
    // that class, of a descendant of it or of an ancestor of it passes.
    return controlClass->inherits(FElementClass) || FElementClass->inherits(controlClass);
}

bool TArCntrl::HookAllPending()
{
    bool result = true;
    for (int i = 0; i < FCollection->Count(); ++i) {
        TCntrlItem* item = FCollection->ItemAt(i);
        if (item->EventSeted())
            continue;
        // An item past NumOfArry, or one whose control reference is still empty, gives ControlAt
        // nullptr and HookEvents false, and this keeps the array pending.
        if (HookEvents(ControlAt(i)))
            item->SetEventSeted(true);
        else
            result = false;
    }
    return result;
}

bool TArCntrl::HasItems() const
{
    return FCollection->Count() > 0;
}

namespace {

// The owner of new elements: the array's owner when the parent has the same owner; else the
// parent itself when it is a form; else the parent's owner.
TComponent* ElementOwner(const TArCntrl* array, TWinControl* parent)
{
    if (!parent || array->Owner() == parent->Owner())
        return array->Owner();
    if (qobject_cast<TForm*>(parent))
        return parent;
    return parent->Owner();
}

TWinControl* AsWindowControl(TComponent* component)
{
    return component ? qobject_cast<TWinControl*>(component->Object()) : nullptr;
}

} // namespace

void TArCntrl::SetArrayCount(int value)
{
    // While loading the value is only recorded, and no element is made or destroyed.
    if (Loading()) {
        FNumOfArry = value;
        return;
    }
    value = std::max(value, 0);
    if (value == FNumOfArry)
        return;
    if (!FArryParent)
        FArryParent = AsWindowControl(Owner());
    TComponent* owner = ElementOwner(this, FArryParent);
    const TControl* last = FNumOfArry > 0 ? ControlAt(FNumOfArry - 1) : nullptr;
    // With no element yet, x starts at DesignLeft()+15 and y at DesignTop()-30, so the first
    // element lands at (DesignLeft()+30, DesignTop()).
    int x = last ? last->Left() : DesignLeft() + 15;
    int y = last ? last->Top() : DesignTop() - 30;
    for (int k = FNumOfArry + 1; k <= value; ++k) {
        TControl* element = CreateElement(k, owner);
        // The name is the array's name, "_" and n, counting up from the element's position until
        // SetName accepts it. For array A raised from 0 to 2 with A_1 taken, the elements get A_2
        // and then A_3.
        for (int n = k;; ++n) {
            try {
                element->SetName(QStringLiteral("%1_%2").arg(Name()).arg(n));
                break;
            } catch (const EComponentError&) {
            }
        }
        // Each axis wraps to 0 on its own when the next step would leave the parent's client area.
        if (FArryParent && FArryParent->ClientHeight() < y + 30 + element->Height())
            y = 0;
        if (FArryParent && FArryParent->ClientWidth() < x + 15 + element->Width())
            x = 0;
        // Each element sits at an offset of (15, 30) from the one before it: after a last element
        // at (100, 60), the new ones go to (115, 90) and then to (130, 120).
        element->move(x + 15, y + 30);
        HookEvents(element);
        element->SetParent(FArryParent);
        // AddControl counts the element, so NumOfArry grows by one on each pass.
        AddControl(element);
        x += 15;
        y += 30;
    }
    // Elements are removed from the end. The item goes before the control is destroyed, so the
    // destruction notice finds no item left to drop.
    for (int k = FNumOfArry; k > value; --k) {
        TControl* element = ControlAt(k - 1);
        DeleteAt(k - 1);
        delete element;
    }
    FNumOfArry = value;
}

void TArCntrl::SetArrayParent(TWinControl* value)
{
    if (!value)
        value = AsWindowControl(Owner());
    if (value == FArryParent)
        return;
    if (!Loading() && value) {
        for (int i = 0; i < FNumOfArry; ++i) {
            TControl* element = ControlAt(i);
            // Only elements owned by the new parent's owner or by the parent itself are moved; all
            // other elements keep their parent.
            if (element && (element->Owner() == value->Owner() || element->Owner() == value))
                element->SetParent(value);
        }
    }
    if (FArryParent)
        FArryParent->update();
    FArryParent = value;
    if (value)
        value->update();
}

void TArCntrl::Loaded()
{
    TComponent::Loaded();
    // If any item could not be bound, the deferred worker retries the array until all of its items
    // are bound.
    if (!HookAllPending())
        HandOverPending(this);
}

void TArCntrl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Only removals matter, and none once the destructor has released the collection.
    if (operation != opRemove || !FCollection)
        return;
    auto* control = qobject_cast<TControl*>(component->Object());
    if (!control)
        return;
    // Every item that holds the control lets go of it: one control may be in two items.
    for (int i = 0; i < FCollection->Count();) {
        TCntrlItem* item = FCollection->ItemAt(i);
        if (item->Cntrl() != control) {
            ++i;
        } else if (i < FNumOfArry) {
            DeleteAt(i);
        } else {
            item->SetCntrl(nullptr);
            ++i;
        }
    }
}

template <typename Signal>
bool TArCntrl::Funnel(Signal signal, QObject* sender, int& index)
{
    // With no receiver on the array event the sink does nothing, not even the walk that finds the
    // index.
    if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
        return false;
    const auto* control = qobject_cast<TControl*>(sender);
    // The index is -1 when the sender is no control or when no item holds it.
    index = control ? IndexOfControl(control) : -1;
    return true;
}

void TArCntrl::EOnClick(QObject* Sender)
{
    int index;
    if (Funnel(&TArCntrl::OnClick, Sender, index))
        emit OnClick(Sender, index);
}

void TArCntrl::EOnDblClick(QObject* Sender)
{
    int index;
    if (Funnel(&TArCntrl::OnDblClick, Sender, index))
        emit OnDblClick(Sender, index);
}

void TArCntrl::EOnDragOver(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    int index;
    if (Funnel(&TArCntrl::OnDragOver, Sender, index))
        emit OnDragOver(Sender, index, Source, X, Y, State, Accept);
}

void TArCntrl::EOnDragDrop(QObject* Sender, QObject* Source, int X, int Y)
{
    int index;
    if (Funnel(&TArCntrl::OnDragDrop, Sender, index))
        emit OnDragDrop(Sender, index, Source, X, Y);
}

void TArCntrl::EOnEndDrag(QObject* Sender, QObject* Target, int X, int Y)
{
    int index;
    if (Funnel(&TArCntrl::OnEndDrag, Sender, index))
        emit OnEndDrag(Sender, index, Target, X, Y);
}

void TArCntrl::EOnMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int index;
    if (Funnel(&TArCntrl::OnMouseDown, Sender, index))
        emit OnMouseDown(Sender, index, Button, Shift, X, Y);
}

void TArCntrl::EOnMouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    int index;
    if (Funnel(&TArCntrl::OnMouseMove, Sender, index))
        emit OnMouseMove(Sender, index, Shift, X, Y);
}

void TArCntrl::EOnMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int index;
    if (Funnel(&TArCntrl::OnMouseUp, Sender, index))
        emit OnMouseUp(Sender, index, Button, Shift, X, Y);
}

void TArCntrl::EOnStartDrag(QObject* Sender, TDragObject*& DragObject)
{
    int index;
    if (Funnel(&TArCntrl::OnStartDrag, Sender, index))
        emit OnStartDrag(Sender, index, DragObject);
}
