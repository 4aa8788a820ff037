#pragma once
// Events by name. A control's events are its signals whose names begin with "On" (OnClick,
// OnDragOver, ...), listed in meta-object order: the base classes' events first, each class's in
// the order it declares them. An event holds one handler: binding replaces whatever the signal
// was connected to, and clearing leaves it connected to nothing. Handlers are called directly
// (on the raising thread), so parameters by reference (bool& Accept) reach the handler and
// what it stores there reaches the control that raised the event.
#include <QList>
#include <QMetaMethod>
#include <QObject>

// The events of a class.
QList<QMetaMethod> EventsOf(const QMetaObject* metaObject);

// The method of receiver called name that takes the parameters of event; invalid when the
// receiver's class has none.
QMetaMethod FindHandler(const QObject* receiver, const QByteArray& name, const QMetaMethod& event);

// Makes handler, a method of receiver, the one handler of sender's event.
void SetEventHandler(QObject* sender, const QMetaMethod& event, QObject* receiver, const QMetaMethod& handler);
// Leaves sender's event without a handler.
void ClearEventHandler(QObject* sender, const QMetaMethod& event);

// The same binding for code that names the signal and the handler: replaces every earlier
// handler of the signal.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
void BindEvent(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    QObject::disconnect(sender, signal, nullptr, nullptr);
    QObject::connect(sender, signal, receiver, handler, Qt::DirectConnection);
}
