/*
 * Reads a form description into a root component and the components it owns, then resolves
 * references between forms. TFormReader pulls tokens from a TFormLexer in one recursive-descent
 * pass: ReadRoot checks the header, and ReadBody loops over property assignments and nested
 * component blocks. References are only queued as TFixup records while reading. After the whole
 * text is read, the fixups naming this form are set at once; those naming a form not read yet go
 * to a process-wide waiting list, and each later Read drains that list for its own form. ReadForms
 * and WaitingFixups hold that shared state across calls, through QPointers, so destroyed objects
 * turn null.
 */
#include "FormReader.h"

#include "ComponentClasses.h"
#include "Exceptions.h"
#include "FormSyntax.h"
#include "TCollection.h"
#include "TComponent.h"
#include "TControl.h"

#include <QFile>
#include <QPointer>

namespace {

// A reference that waits for its component: Form.Name, or Name of the form being read when
// Form is empty.
struct TFixup {
    // A QPointer, so a waiting fixup whose object was destroyed is noticed and dropped by
    // ResolveWaitingFixups.
    QPointer<QObject> Instance;
    QMetaProperty Property;
    QString Form;
    QString Name;
    // The line of the reference, so a failure to resolve it is reported there and not at the end
    // of the text.
    int Line = 0;
};

// The forms read so far, and the references of earlier forms that wait for forms not read yet.
QList<QPointer<QObject>>& ReadForms()
{
    // A function-local static that lasts for the process. Nothing in this file removes entries; a
    // destroyed form leaves a null pointer that ReadFormNamed skips.
    static QList<QPointer<QObject>> forms;
    return forms;
}

QList<TFixup>& WaitingFixups()
{
    static QList<TFixup> fixups;
    return fixups;
}

// Compares objectName case-insensitively and returns the first live form read under that name.
TComponent* ReadFormNamed(const QString& name)
{
    for (const QPointer<QObject>& form : ReadForms())
        if (form && form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return AsComponent(form);
    return nullptr;
}

// The component called name on form: the form itself or one it owns.
TComponent* FindOn(TComponent* form, const QString& name)
{
    // The form's own name matches case-insensitively, the same way forms are matched by
    // ReadFormNamed.
    if (form->Name().compare(name, Qt::CaseInsensitive) == 0)
        return form;
    return form->FindComponent(name);
}

// Sets the reference; false when the component is of a class the property does not take.
bool Resolve(const TFixup& fixup, TComponent* target)
{
    // The target's class must inherit the class the property points to: a TImage* property takes a
    // TImage or any subclass of it.
    QObject* object = target->Object();
    if (!object->metaObject()->inherits(fixup.Property.metaType().metaObject()))
        return false;
    // A QObject class's QObject base comes first, so the object's address is the typed pointer.
    return fixup.Property.write(fixup.Instance, QVariant(fixup.Property.metaType(), &object));
}

// Limits the nesting of component blocks, so a deeply nested description fails with an error
// before the ReadBody/ReadComponent recursion runs too deep.
const int MaxDepth = 64;

class TFormReader {
public:
    TFormReader(TComponent* root, const QByteArray& text, const QString& origin)
        : FRoot(root), FLexer(QString::fromUtf8(text), origin) {}

    void Read();

private:
    void ReadRoot();
    void ReadBody(QObject* instance, TComponent* component, QWidget* container, int depth);
    void ReadComponent(const TFormToken& name, QWidget* container, int depth);
    void ReadProperty(QObject* instance, TComponent* component, const TFormToken& name, int depth);
    void ReadCollection(TCollection* collection, int depth);
    void ReadReference(QObject* instance, const QMetaProperty& property, const TFormToken& first);
    void Write(QObject* instance, const QMetaProperty& property, const QVariant& value, int line);
    void ResolveOwnFixups();
    void ResolveWaitingFixups();
    TFormToken Expect(TFormToken::TKind kind, const char* what);
    void ExpectSymbol(char16_t symbol);
    [[noreturn]] void Fail(int line, const QString& message) { FLexer.Fail(line, message); }

    TComponent* FRoot;
    TFormLexer FLexer;
    // Every component made by this read, in creation order. They are deleted in reverse order on
    // failure and sent Loaded in this order on success.
    QList<QPointer<QObject>> FRead;
    // The references in this text. They are resolved only after the whole text is read, so a block
    // may name a component declared further down.
    QList<TFixup> FFixups;
};

// Reading and the resolving of this form's own references share one try block. Any failure deletes
// the components made so far, newest first, clears the root's loading state and rethrows. The root
// is registered in ReadForms only after that succeeds.
void TFormReader::Read()
{
    FRoot->SetLoading(true);
    try {
        ReadRoot();
        ResolveOwnFixups();
    } catch (...) {
        // Reverse order deletes nested controls before their containers. A component already
        // deleted with its parent has a null QPointer, and deleting null does nothing.
        for (qsizetype i = FRead.size() - 1; i >= 0; --i)
            delete FRead.at(i).data();
        FRoot->SetLoading(false);
        throw;
    }
    // The contains check keeps a form that is read twice from being listed twice.
    if (!ReadForms().contains(FRoot->Object()))
        ReadForms().append(FRoot->Object());
    // Runs after registration, and sets the waiting references of earlier forms that name this
    // one.
    ResolveWaitingFixups();
    // Loaded comes last, so every reference has been set when it runs: first the root, then the
    // components in the order read, skipping any destroyed meanwhile.
    FRoot->Loaded();
    for (const QPointer<QObject>& object : FRead)
        if (object)
            AsComponent(object)->Loaded();
}

void TFormReader::ReadRoot()
{
    // The header is Name : Class {. The class must equal the root's ClassName exactly, including
    // case.
    const TFormToken name = Expect(TFormToken::Identifier, "フォームの名前");
    ExpectSymbol(u':');
    const TFormToken className = Expect(TFormToken::Identifier, "クラス名");
    if (className.Text != FRoot->ClassName())
        Fail(className.Line, QStringLiteral("フォームのクラス %1 は %2 ではありません").arg(FRoot->ClassName(), className.Text));
    ExpectSymbol(u'{');
    // SetName may refuse the name; its EComponentError becomes an EReadError at the line of the
    // name.
    try {
        FRoot->SetName(name.Text);
    } catch (const EComponentError& e) {
        Fail(name.Line, e.Message());
    }
    // The form's body is at depth 0. The container is null when the root is not a widget, and then
    // any nested component block fails.
    ReadBody(FRoot->Object(), FRoot, qobject_cast<QWidget*>(FRoot->Object()), 0);
    // Only one root block is allowed: any token after its closing brace fails.
    const TFormToken end = FLexer.Next();
    if (end.Kind != TFormToken::End)
        Fail(end.Line, QStringLiteral("フォームの後に %1 があります").arg(end.Text));
}

// Reads entries until the closing brace, with one token of lookahead after each name: ":" starts a
// component block and "=" a property. If the text ends before "}", the read fails.
void TFormReader::ReadBody(QObject* instance, TComponent* component, QWidget* container, int depth)
{
    for (;;) {
        const TFormToken token = FLexer.Next();
        if (token.Is(u'}'))
            return;
        if (token.Kind != TFormToken::Identifier)
            Fail(token.Line, token.Kind == TFormToken::End ? QStringLiteral("} がありません")
                                                           : QStringLiteral("%1 は名前ではありません").arg(token.Text));
        // next refers into the lexer and is valid only until the following Next, which is why it
        // is tested before it is consumed.
        const TFormToken& next = FLexer.Peek();
        if (next.Is(u':')) {
            // The container is null inside collection items and inside the blocks of components
            // that are not controls, so component blocks are allowed only under controls or a
            // widget form.
            if (!container)
                Fail(token.Line, QStringLiteral("%1 はコンポーネントを置けません").arg(instance->objectName()));
            FLexer.Next();
            // Depth grows by one for each nested component block; a property keeps the depth of
            // its block.
            ReadComponent(token, container, depth + 1);
        } else if (next.Is(u'=')) {
            FLexer.Next();
            ReadProperty(instance, component, token, depth);
        } else {
            Fail(next.Line, QStringLiteral("%1 の後に : か = が要ります").arg(token.Text));
        }
    }
}

void TFormReader::ReadComponent(const TFormToken& name, QWidget* container, int depth)
{
    // With MaxDepth 64, a component block at depth 65 fails before anything is created for it.
    if (depth > MaxDepth)
        Fail(name.Line, QStringLiteral("入れ子が深すぎます"));
    const TFormToken className = Expect(TFormToken::Identifier, "クラス名");
    ExpectSymbol(u'{');
    const QMetaObject* metaObject = FindComponentClass(className.Text);
    if (!metaObject)
        Fail(className.Line, QStringLiteral("クラス %1 が見つかりません").arg(className.Text));
    // The root form owns every component, however deeply it is nested; nesting only decides the
    // parent control.
    TComponent* component = CreateComponent(metaObject, FRoot);
    if (!component)
        Fail(className.Line, QStringLiteral("クラス %1 は作れません").arg(className.Text));
    // The component is recorded before it is named, so it is deleted if SetName or any later step
    // fails.
    FRead.append(component->Object());
    component->SetLoading(true);
    try {
        component->SetName(name.Text);
    } catch (const EComponentError& e) {
        Fail(name.Line, e.Message());
    }
    // Only controls get a parent, and only a control becomes the container of its own block. The
    // block of a non-control may hold properties but no components.
    auto* control = qobject_cast<TControl*>(component->Object());
    if (control)
        control->SetParent(container);
    ReadBody(component->Object(), component, control, depth);
}

void TFormReader::ReadProperty(QObject* instance, TComponent* component, const TFormToken& name, int depth)
{
    const QMetaObject* metaObject = instance->metaObject();
    // indexOfProperty gives -1 for an unknown name. That is below FirstPublishedProperty, so
    // unknown names and inherited QObject or QWidget properties take the same path.
    const int index = metaObject->indexOfProperty(name.Text.toLatin1().constData());
    if (index < FirstPublishedProperty(instance)) {
        // Where a component that is no control sits in the designer.
        if (component && !instance->isWidgetType() && (name.Text == u"Left" || name.Text == u"Top")) {
            const TFormToken value = Expect(TFormToken::Integer, "数値");
            // The value must be 0 to 65535, so Left = 70000 fails. The other coordinate keeps its
            // current design value.
            if (value.Number < 0 || value.Number > 0xFFFF)
                Fail(value.Line, QStringLiteral("%1 は 0 から 65535 までです").arg(name.Text));
            if (name.Text == u"Left")
                component->SetDesignPosition(int(value.Number), component->DesignTop());
            else
                component->SetDesignPosition(component->DesignLeft(), int(value.Number));
            return;
        }
        Fail(name.Line, QStringLiteral("プロパティ %1 がありません").arg(name.Text));
    }
    const QMetaProperty property = metaObject->property(index);
    const TFormToken value = FLexer.Next();
    // "[" opens a collection. The property's existing TCollection is filled in place; the pointer
    // itself is not written.
    if (value.Is(u'[')) {
        if (!IsCollectionProperty(property))
            Fail(value.Line, QStringLiteral("プロパティ %1 は項目を持ちません").arg(name.Text));
        ReadCollection(qobject_cast<TCollection*>(property.read(instance).value<QObject*>()), depth);
        return;
    }
    // A bare identifier on a pointer property is queued as a fixup, not resolved now.
    if (IsReferenceProperty(property) && value.Kind == TFormToken::Identifier) {
        ReadReference(instance, property, value);
        return;
    }
    const QMetaType type = property.metaType();
    // An identifier on an enum property is looked up among the key names of the property's
    // enumerator; an unknown key fails.
    if (property.isEnumType() && value.Kind == TFormToken::Identifier) {
        bool ok = false;
        const int number = property.enumerator().keyToValue(value.Text.toLatin1().constData(), &ok);
        if (!ok)
            Fail(value.Line, QStringLiteral("%1 は %2 の値ではありません").arg(value.Text, name.Text));
        Write(instance, property, number, value.Line);
    } else if (type.id() == QMetaType::Bool && value.Kind == TFormToken::Identifier && (value.Text == u"true" || value.Text == u"false")) {
        Write(instance, property, value.Text == u"true", value.Line);
    } else if (type.id() == QMetaType::Int && value.Kind == TFormToken::Integer) {
        // The token holds a qint64, so a value outside int, such as 3000000000, fails instead of
        // wrapping.
        if (value.Number < std::numeric_limits<int>::min() || value.Number > std::numeric_limits<int>::max())
            Fail(value.Line, QStringLiteral("%1 は範囲を超えています").arg(value.Text));
        Write(instance, property, int(value.Number), value.Line);
    } else if (type.id() == QMetaType::QString && value.Kind == TFormToken::String) {
        Write(instance, property, value.Text, value.Line);
    } else {
        // Every other pairing of property type and token kind fails, for example an integer given
        // for a string property.
        Fail(value.Line, QStringLiteral("%1 はプロパティ %2 の値になりません").arg(value.Text, name.Text));
    }
}

// Existing items are cleared only when at least one "{" follows: "[]" leaves the collection as it
// was, while "[ {...} {...} ]" clears it and adds two items. Items are read with no component and
// no container, so they can hold only properties.
void TFormReader::ReadCollection(TCollection* collection, int depth)
{
    bool first = true;
    for (;;) {
        const TFormToken token = FLexer.Next();
        if (token.Is(u']'))
            return;
        if (!token.Is(u'{'))
            Fail(token.Line, QStringLiteral("項目は { で始まります"));
        if (first)
            collection->Clear();
        first = false;
        ReadBody(collection->Add(), nullptr, nullptr, depth + 1);
    }
}

// A single identifier is a Name on this form. Name . Name makes the first identifier the form and
// the second the component.
void TFormReader::ReadReference(QObject* instance, const QMetaProperty& property, const TFormToken& first)
{
    TFixup fixup{instance, property, QString(), first.Text, first.Line};
    if (FLexer.Peek().Is(u'.')) {
        FLexer.Next();
        fixup.Form = first.Text;
        fixup.Name = Expect(TFormToken::Identifier, "コンポーネントの名前").Text;
    }
    FFixups.append(fixup);
}

// write returns false when the value cannot be set. A setter's Exception becomes an EReadError at
// the value's line, while an EReadError is rethrown as it is, keeping its own origin and line.
void TFormReader::Write(QObject* instance, const QMetaProperty& property, const QVariant& value, int line)
{
    try {
        if (!property.isWritable() || !property.write(instance, value))
            Fail(line, QStringLiteral("プロパティ %1 は設定できません").arg(QLatin1String(property.name())));
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        Fail(line, e.Message());
    }
}

// An empty Form, or this root's name, means this form, and a missing component there fails the
// read. A reference to another form waits when that form is unread or does not yet have the
// component. A class mismatch fails in both cases.
void TFormReader::ResolveOwnFixups()
{
    for (const TFixup& fixup : std::as_const(FFixups)) {
        const bool ownForm = fixup.Form.isEmpty() || fixup.Form.compare(FRoot->Name(), Qt::CaseInsensitive) == 0;
        TComponent* form = ownForm ? FRoot : ReadFormNamed(fixup.Form);
        if (!form) {
            WaitingFixups().append(fixup);
            continue;
        }
        TComponent* target = FindOn(form, fixup.Name);
        if (!target) {
            if (ownForm)
                Fail(fixup.Line, QStringLiteral("コンポーネント %1 がありません").arg(fixup.Name));
            WaitingFixups().append(fixup);
            continue;
        }
        if (!Resolve(fixup, target))
            Fail(fixup.Line, QStringLiteral("%1 はプロパティ %2 の値になりません").arg(fixup.Name, QLatin1String(fixup.Property.name())));
    }
}

// Walks the shared waiting list in place and advances i only when an entry stays, because removeAt
// shifts the next entry into slot i. Entries whose object was destroyed are dropped. Entries
// naming this form are removed once set; those whose component is missing or of the wrong class
// stay.
void TFormReader::ResolveWaitingFixups()
{
    QList<TFixup>& waiting = WaitingFixups();
    for (qsizetype i = 0; i < waiting.size();) {
        // fixup refers into the list and is used only before removeAt.
        const TFixup& fixup = waiting.at(i);
        TComponent* target = nullptr;
        if (fixup.Instance && fixup.Form.compare(FRoot->Name(), Qt::CaseInsensitive) == 0)
            target = FindOn(FRoot, fixup.Name);
        if (!fixup.Instance || (target && Resolve(fixup, target)))
            waiting.removeAt(i);
        else
            ++i;
    }
}

// Consumes one token and fails at its line when the kind differs; what names the expected item in
// the message.
TFormToken TFormReader::Expect(TFormToken::TKind kind, const char* what)
{
    TFormToken token = FLexer.Next();
    if (token.Kind != kind)
        Fail(token.Line, QStringLiteral("%1 が要ります").arg(QString::fromUtf8(what)));
    return token;
}

void TFormReader::ExpectSymbol(char16_t symbol)
{
    const TFormToken token = FLexer.Next();
    if (!token.Is(symbol))
        Fail(token.Line, QStringLiteral("%1 が要ります").arg(QChar(symbol)));
}

} // namespace

void ReadComponentText(TComponent* root, const QByteArray& text, const QString& origin)
{
    // A temporary reader for each call; its read list and fixups end with it, while ReadForms and
    // WaitingFixups persist.
    TFormReader(root, text, origin).Read();
}

// A file that is missing or cannot be opened raises EReadError before anything is created. The
// path also serves as the origin in error messages.
void ReadComponentResource(TComponent* root, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("フォーム記述 %1 が見つかりません").arg(path));
    ReadComponentText(root, file.readAll(), path);
}
