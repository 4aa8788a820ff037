/*
 * Keeps the owner tree and its notices. InsertComponent and RemoveComponent keep an owner's list
 * and each FOwner in step, and send opInsert or opRemove through Notification. Notification walks
 * the list from the last component down. FreeNotification keeps links held on both sides between
 * components of different owners. Destroying, run from the derived destructor, tells the linked
 * components, destroys the owned ones and leaves the owner.
 */
#include "TComponent.h"

#include "Exceptions.h"

#include <QObject>

TComponent::TComponent(QObject* object, TComponent* owner) : FObject(object)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
}

QString TComponent::ClassName() const
{
    return QString::fromLatin1(FObject->metaObject()->className());
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* component : FComponents)
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // The previous owner gives the component up only after the name check passes, so a clash
    // leaves it where it was.
    if (component->FOwner == this)
        return;
    const QString name = component->Name();
    // An empty name finds nothing, so nameless components never clash.
    if (TComponent* other = FindComponent(name); other && other != component)
        throw EComponentError(QStringLiteral("コンポーネント名 %1 は既にあります").arg(name));
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    FComponents.append(component);
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (component->FOwner != this)
        return;
    // Sent while the component is still listed, so it is told of its own removal as well.
    Notification(component, opRemove);
    FComponents.removeOne(component);
    component->FOwner = nullptr;
}

QString TComponent::Name() const
{
    return FObject->objectName();
}

bool TComponent::IsValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (!isLetter(name.front()))
        return false;
    for (QChar c : name)
        if (!isLetter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

void TComponent::SetName(const QString& name)
{
    if (name == Name())
        return;
    if (!name.isEmpty() && !IsValidName(name))
        throw EComponentError(QStringLiteral("%1 はコンポーネント名に使えません").arg(name));
    if (FOwner) {
        // The search ignores letter case, so renaming Button1 to BUTTON1 finds this component
        // itself and is allowed.
        if (TComponent* other = FOwner->FindComponent(name); other && other != this)
            throw EComponentError(QStringLiteral("コンポーネント名 %1 は既にあります").arg(name));
    }
    FObject->setObjectName(name);
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    if (FOwner && component->FOwner == FOwner)
        return;
    if (!FFreeNotifies.contains(component)) {
        FFreeNotifies.append(component);
        component->FFreeNotifies.append(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    FFreeNotifies.removeAll(component);
    component->FFreeNotifies.removeAll(this);
}

void TComponent::SetDesigning(bool designing)
{
    FDesigning = designing;
    for (TComponent* component : FComponents)
        component->SetDesigning(designing);
}

void TComponent::SetDesignPosition(int left, int top)
{
    FDesignLeft = left;
    FDesignTop = top;
}

void TComponent::Loaded()
{
    FLoading = false;
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove)
        RemoveFreeNotification(component);
    // A receiver may take components out of the list while it is told.
    for (qsizetype i = FComponents.size() - 1; i >= 0; --i) {
        FComponents.at(i)->Notification(component, operation);
        // When receivers remove components, i is pulled back to the list's size. Example: at i = 4
        // of five, removing three leaves two, so i becomes 2 and the walk goes on at 1.
        if (i > FComponents.size())
            i = FComponents.size();
    }
}

void TComponent::Destroying()
{
    if (FDestroying)
        return;
    // Set first, so the second call from ~TComponent after a derived destructor returns at once.
    FDestroying = true;
    // Each link is dropped on both sides before its notice, so the receiver finds nothing left to
    // remove.
    while (!FFreeNotifies.isEmpty()) {
        TComponent* other = FFreeNotifies.takeLast();
        other->FFreeNotifies.removeAll(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Each component takes itself out of the list as it goes, with the notices.
    while (!FComponents.isEmpty()) {
        TComponent* component = FComponents.last();
        delete component;
        // Removed here only when the deleted component did not take itself out, so the loop always
        // ends.
        if (!FComponents.isEmpty() && FComponents.last() == component)
            FComponents.removeLast();
    }
}

TComponent* AsComponent(QObject* object)
{
    // nullptr for a QObject whose class does not also derive from TComponent.
    return dynamic_cast<TComponent*>(object);
}
