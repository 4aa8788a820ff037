/*
 * Keeps component classes by name for lookup and makes components from a class's meta-object.
 */
#include "ComponentClasses.h"

#include "TComponent.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TScrollBox.h"

#include <QHash>
#include <QMetaObject>

namespace {

QHash<QString, const QMetaObject*>& Classes()
{
    // A function-local static, built on first call, so registrars in other units can use it
    // whatever order statics are initialised in.
    static QHash<QString, const QMetaObject*> classes{
        {QStringLiteral("TControl"), &TControl::staticMetaObject},
        {QStringLiteral("TWinControl"), &TWinControl::staticMetaObject},
        {QStringLiteral("TForm"), &TForm::staticMetaObject},
        {QStringLiteral("TImage"), &TImage::staticMetaObject},
        {QStringLiteral("TLabel"), &TLabel::staticMetaObject},
        {QStringLiteral("TScrollBox"), &TScrollBox::staticMetaObject},
    };
    return classes;
}

} // namespace

bool RegisterComponentClass(const QMetaObject* metaObject)
{
    // A class registered again under the same name replaces the earlier entry.
    Classes().insert(QLatin1String(metaObject->className()), metaObject);
    return true;
}

const QMetaObject* FindComponentClass(const QString& className)
{
    return Classes().value(className);
}

TComponent* CreateComponent(const QMetaObject* metaObject, TComponent* owner)
{
    QObject* object = metaObject->newInstance(Q_ARG(TComponent*, owner));
    if (!object)
        return nullptr;
    TComponent* component = AsComponent(object);
    // An object that AsComponent does not accept is deleted, and null returned.
    if (!component)
        delete object;
    return component;
}
