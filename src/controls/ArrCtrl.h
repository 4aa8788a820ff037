#pragma once
// Control arrays: a component on a form that keeps an ordered list of like controls, its
// elements. It makes, names and places new elements when its count is raised, unbinds and
// destroys the last ones when the count is lowered, binds every element's events to sinks of
// its own by name, and raises each again as one array event that also carries the element's
// position (Index, from 0) right after the sender.
//
// The elements belong to their owner (the form), not to the array: the array destroys an
// element only when its count is lowered; an element destroyed elsewhere leaves the array.
// Arrays whose elements are not all there when their form is read (a reference to a form not
// read yet) are handed over to the deferred binding (ArrCtrlPending.cpp): a worker thread that
// retries their binding, every attempt run on the user-interface thread, until each completes.
// Everything else runs on the user-interface thread.
#include "TCollection.h"
#include "TComponent.h"
#include "TControl.h"

#include <QMetaMethod>
#include <QObject>
#include <QPointer>

// One element: the control (stored as a reference by name) and whether its events are bound.
class TCntrlItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TControl* Cntrl READ Cntrl WRITE SetCntrl)
    Q_PROPERTY(bool EventSeted READ EventSeted WRITE SetEventSeted STORED false)
public:
    Q_INVOKABLE explicit TCntrlItem(TCollection* collection);

    TControl* Cntrl() const { return FCntrl; }
    void SetCntrl(TControl* control) { FCntrl = control; }
    bool EventSeted() const { return FEventSeted; }
    void SetEventSeted(bool seted) { FEventSeted = seted; }

    // From another TCntrlItem: Cntrl only, not EventSeted.
    void Assign(const TCollectionItem* source) override;

private:
    TControl* FCntrl = nullptr;
    bool FEventSeted = false;
};

class TCntrls : public TCollection {
    Q_OBJECT
public:
    TCntrls();

    TCntrlItem* AddItem();
    // Item index; EListError outside the list.
    TCntrlItem* ItemAt(int index) const;
};

// One published event of a class: its name and its type information.
struct TEventProperty {
    QString Name;
    QMetaMethod TypeInfo;
};

// Appends the events of component's class, the base classes' first.
void ListEventProperties(const TComponent* component, QList<TEventProperty>& list);

class TArCntrl : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(TCntrls* Collection READ Collection)
    Q_PROPERTY(int NumOfArry READ NumOfArry WRITE SetArrayCount)
    Q_PROPERTY(TWinControl* ArryParent READ ArryParent WRITE SetArrayParent)
    Q_CLASSINFO("Stored.Collection", "HasItems")
public:
    Q_INVOKABLE explicit TArCntrl(TComponent* owner = nullptr);
    ~TArCntrl() override;

    TCntrls* Collection() const { return FCollection; }
    int NumOfArry() const { return FNumOfArry; }
    TWinControl* ArryParent() const { return FArryParent; }
    const QMetaObject* ElementClass() const { return FElementClass; }

    // The element at index; nullptr outside 0 .. NumOfArry - 1.
    TControl* ControlAt(int index) const;
    // The position of the first element that is control; -1 when none.
    int IndexOfControl(const TControl* control) const;
    // Appends an existing control as the last element and returns its position; raises
    // EInvalidOperation "<class> オブジェクトは受け入れられません" for a control of another class.
    virtual int AddControl(TControl* control);
    // Takes the element at index out of the array, unbound, without destroying it; nothing
    // outside 0 .. NumOfArry - 1.
    void DeleteAt(int index);

    // A new control of the element class with the given owner; index (from 1) is the new
    // element's position, for descendants.
    virtual TControl* CreateElement(int index, TComponent* owner);
    // Binds the control's events to the sinks of the same name with "E" before it (OnClick to
    // EOnClick), replacing their handlers; an event without a sink stays as it is (in design
    // mode with a message). False only for no control.
    virtual bool HookEvents(TControl* control);
    // Clears every event of the control that has a sink.
    virtual void UnhookEvents(TControl* control);
    virtual bool AcceptsControl(const TControl* control) const;

    // Binds every item not bound yet; true when all are bound.
    bool HookAllPending();
    Q_INVOKABLE bool HasItems() const;

    void SetArrayCount(int value);
    void SetArrayParent(TWinControl* value);

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

signals:
    void OnClick(QObject* Sender, int Index);
    void OnDblClick(QObject* Sender, int Index);
    void OnDragDrop(QObject* Sender, int Index, QObject* Source, int X, int Y);
    void OnDragOver(QObject* Sender, int Index, QObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnEndDrag(QObject* Sender, int Index, QObject* Target, int X, int Y);
    void OnMouseDown(QObject* Sender, int Index, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnMouseMove(QObject* Sender, int Index, TShiftState Shift, int X, int Y);
    void OnMouseUp(QObject* Sender, int Index, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnStartDrag(QObject* Sender, int Index, TDragObject*& DragObject);

public slots:
    // The sinks: each raises the array event of its name, when one is bound, with the sender's
    // position (-1 for a sender that is no element) and the rest of its parameters.
    void EOnClick(QObject* Sender);
    void EOnDblClick(QObject* Sender);
    void EOnDragOver(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept);
    void EOnDragDrop(QObject* Sender, QObject* Source, int X, int Y);
    void EOnEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    void EOnMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EOnMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void EOnMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EOnStartDrag(QObject* Sender, TDragObject*& DragObject);

protected:
    const QMetaObject* FElementClass;

private:
    // The sender's position when the array event is bound; false when it is not.
    template <typename Signal>
    bool Funnel(Signal signal, QObject* sender, int& index);

    int FNumOfArry = 0;
    TCntrls* FCollection;
    QPointer<TWinControl> FArryParent;
};

// The deferred binding (ArrCtrlPending.cpp). ArrCtrlStartup at program start makes the list of
// pending arrays; ArrCtrlShutdown at program end tells a running worker to stop, waits for it
// (it never waits for the user-interface thread then) and releases the list. Both on the
// user-interface thread, outside any attempt. Before the start-up and after the shutdown
// nothing is handed over: such an array keeps the bindings its Loaded could make.
void ArrCtrlStartup();
void ArrCtrlShutdown();
// The arrays that wait, in the order they were handed over.
QList<TArCntrl*> PendingArrayList();
// True while a worker runs.
bool EventSetWorkerRunning();
