#pragma once
// The component classes known by name, for the form reader. A class is registered once, from
// the unit that defines it (a static registrar beside the class), and made with its invokable
// constructor that takes the owner (Q_INVOKABLE explicit TX(TComponent* owner)).
#include <QString>

class QMetaObject;
class TComponent;

// Registers a class; returns true so that it can initialise a static registrar.
bool RegisterComponentClass(const QMetaObject* metaObject);
// The registered class of that name (letter case kept); nullptr when none.
const QMetaObject* FindComponentClass(const QString& className);
// A new component of the class with the given owner (nullptr allowed); nullptr when the class
// has no constructor that takes an owner.
TComponent* CreateComponent(const QMetaObject* metaObject, TComponent* owner);
