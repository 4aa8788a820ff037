/*
 * Writes a root component and the components it owns back out as the description text the reader
 * parses. WriteComponent prints a block's header, its property lines, a design position for
 * non-widgets, and then the blocks whose container is this component. Blocks nest by parent
 * control, while the owner is always the root. ValueText turns each published value into token
 * text, and PropertyLines leaves out values equal to the class's declared default. The text is
 * built up in FText and returned as UTF-8.
 */
#include "FormWriter.h"

#include "Exceptions.h"
#include "FormSyntax.h"
#include "TCollection.h"
#include "TComponent.h"
#include "TControl.h"

#include <QStringList>

namespace {

class TFormWriter {
public:
    explicit TFormWriter(const TComponent* root) : FRoot(root) {}

    QByteArray Write();

private:
    void WriteComponent(const TComponent* component, int depth);
    void WriteChildren(const QObject* container, int depth);
    QStringList PropertyLines(const QObject* object, int depth);
    QString ValueText(const QObject* object, const QMetaProperty& property, int depth);
    QString ReferenceText(QObject* target) const;
    // The control of the form that holds component's block; nullptr for the form's block.
    const QObject* ContainerOf(const TComponent* component) const;
    void Line(int depth, const QString& text);

    const TComponent* FRoot;
    QString FText;
};

QString Indent(int depth)
{
    // Four spaces for each level, so depth 2 gives 8 spaces.
    return QString(depth * 4, u' ');
}

QByteArray TFormWriter::Write()
{
    WriteComponent(FRoot, 0);
    return FText.toUtf8();
}

void TFormWriter::WriteComponent(const TComponent* component, int depth)
{
    const QObject* object = component->Object();
    Line(depth, QStringLiteral("%1 : %2 {").arg(component->Name(), component->ClassName()));
    for (const QString& line : PropertyLines(object, depth + 1))
        Line(depth + 1, line);
    // A non-widget carries its designer position as Left and Top, which the reader accepts only
    // for such components.
    if (!object->isWidgetType()) {
        Line(depth + 1, QStringLiteral("Left = %1").arg(component->DesignLeft()));
        Line(depth + 1, QStringLiteral("Top = %1").arg(component->DesignTop()));
    }
    // The root's block gathers the components whose container is nullptr, that is, those not
    // placed inside a named control owned by the form.
    WriteChildren(component == FRoot ? nullptr : object, depth + 1);
    Line(depth, QStringLiteral("}"));
}

void TFormWriter::WriteChildren(const QObject* container, int depth)
{
    // Scans every owned component for each block, so sibling blocks come out in ownership order.
    // Components without a name are not written.
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        const TComponent* component = FRoot->Components(i);
        if (!component->Name().isEmpty() && ContainerOf(component) == container)
            WriteComponent(component, depth);
    }
}

const QObject* TFormWriter::ContainerOf(const TComponent* component) const
{
    const auto* control = qobject_cast<const TControl*>(component->Object());
    if (!control)
        return nullptr;
    const auto* parent = qobject_cast<const TControl*>(control->parentWidget());
    // A parent that is the form itself, is not owned by the root, or has no name has no block of
    // its own, so the control is written in the form's block.
    if (!parent || parent == FRoot->Object() || parent->Owner() != FRoot || parent->Name().isEmpty())
        return nullptr;
    return parent;
}

QStringList TFormWriter::PropertyLines(const QObject* object, int depth)
{
    QStringList lines;
    const QMetaObject* metaObject = object->metaObject();
    for (int i = FirstPublishedProperty(object); i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (!IsStoredProperty(object, property))
            continue;
        const QString value = ValueText(object, property, depth);
        // Empty text writes nothing, such as a reference to an unnamed component. Text equal to
        // the Default.<name> entry is also left out; for example, with a default of false, Stretch
        // = false is omitted.
        if (!value.isEmpty() && value != DefaultValueText(object, property))
            lines.append(QStringLiteral("%1 = %2").arg(QLatin1String(property.name()), value));
    }
    return lines;
}

QString TFormWriter::ValueText(const QObject* object, const QMetaProperty& property, int depth)
{
    const QVariant value = property.read(object);
    if (IsCollectionProperty(property)) {
        const auto* collection = qobject_cast<const TCollection*>(value.value<QObject*>());
        QString text = QStringLiteral("[");
        // Each item goes on its own line, one level deeper than the property, as { A = 1  B = 2 },
        // with its property lines joined by two spaces.
        for (int i = 0; i < collection->Count(); ++i)
            text += u'\n' + Indent(depth + 1) + QStringLiteral("{ ") + PropertyLines(collection->Items(i), depth + 1).join(u"  ") + QStringLiteral(" }");
        return text + u'\n' + Indent(depth) + u']';
    }
    if (IsReferenceProperty(property))
        return ReferenceText(value.value<QObject*>());
    if (property.isEnumType())
        return QLatin1String(property.enumerator().valueToKey(value.toInt()));
    switch (property.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int: return QString::number(value.toInt());
    case QMetaType::QString: return QuoteFormString(value.toString());
    // Any other property type cannot be written, and this stops the whole write.
    default:
        throw EInvalidOperation(QStringLiteral("プロパティ %1 の型 %2 は書けません")
                                    .arg(QLatin1String(property.name()), QLatin1String(property.typeName())));
    }
}

QString TFormWriter::ReferenceText(QObject* target) const
{
    // The text is Name alone for the root, for a component the root owns, or for a component with
    // no owner, and Form.Name for a component of another named form, such as FormMain.Button1. It
    // is empty when the target or its form has no name, and PropertyLines then omits the property.
    const TComponent* component = AsComponent(target);
    if (!component || component->Name().isEmpty())
        return {};
    if (component == FRoot || component->Owner() == FRoot)
        return component->Name();
    const TComponent* form = component->Owner();
    if (!form)
        return component->Name();
    return form->Name().isEmpty() ? QString() : form->Name() + u'.' + component->Name();
}

void TFormWriter::Line(int depth, const QString& text)
{
    FText += Indent(depth) + text + u'\n';
}

} // namespace

QByteArray WriteComponentText(const TComponent* root)
{
    return TFormWriter(root).Write();
}
