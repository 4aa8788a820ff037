/*
 * Finds a class's events by walking its meta-object's signals, and finds the receiver method that
 * matches an event by name and parameter list. It binds handlers with direct connections and
 * clears them with a wildcard disconnect. SetEventHandler clears the event before it connects, so
 * an event keeps at most one handler.
 */
#include "EventBinding.h"

QList<QMetaMethod> EventsOf(const QMetaObject* metaObject)
{
    QList<QMetaMethod> events;
    for (int i = 0; i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name().startsWith("On"))
            events.append(method);
    }
    return events;
}

QMetaMethod FindHandler(const QObject* receiver, const QByteArray& name, const QMetaMethod& event)
{
    const QByteArray signature = event.methodSignature();
    // The handler signature is the name followed by the event's parameter list. For example,
    // OnDragOver(QObject*,bool&) with the name FormDragOver gives FormDragOver(QObject*,bool&),
    // which is normalized before lookup.
    const QByteArray wanted = name + signature.mid(signature.indexOf('('));
    const QMetaObject* metaObject = receiver->metaObject();
    const int index = metaObject->indexOfMethod(QMetaObject::normalizedSignature(wanted.constData()).constData());
    return index < 0 ? QMetaMethod() : metaObject->method(index);
}

void SetEventHandler(QObject* sender, const QMetaMethod& event, QObject* receiver, const QMetaMethod& handler)
{
    ClearEventHandler(sender, event);
    QObject::connect(sender, event, receiver, handler, Qt::DirectConnection);
}

void ClearEventHandler(QObject* sender, const QMetaMethod& event)
{
    QObject::disconnect(sender, event, nullptr, QMetaMethod());
}
