/*
 * Items belong to their collection. Add makes each one through the item class's invokable
 * constructor, passing the collection, and Delete, Clear and the destructor free them.
 */
#include "TCollection.h"

#include "Exceptions.h"

TCollectionItem::TCollectionItem(TCollection* collection) : FCollection(collection) {}

int TCollectionItem::Index() const
{
    // A linear search, so it costs the collection's length. The result is -1 only when the item is
    // not in the list.
    for (int i = 0; i < FCollection->Count(); ++i)
        if (FCollection->Items(i) == this)
            return i;
    return -1;
}

void TCollectionItem::Assign(const TCollectionItem* source)
{
    if (!source)
        throw EConvertError::CannotAssign(QStringLiteral("nil"), QLatin1String(metaObject()->className()));
    source->AssignTo(this);
}

void TCollectionItem::AssignTo(TCollectionItem* dest) const
{
    throw EConvertError::CannotAssign(QLatin1String(metaObject()->className()), QLatin1String(dest->metaObject()->className()));
}

TCollection::TCollection(const QMetaObject* itemClass) : FItemClass(itemClass) {}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= FItems.size())
        throw EListError::IndexOutOfBounds(index);
    return FItems.at(index);
}

TCollectionItem* TCollection::Add()
{
    // newInstance gives nullptr when the class has no invokable constructor taking TCollection*.
    // The cast then fails as well, and the error below is raised.
    QObject* object = FItemClass->newInstance(Q_ARG(TCollection*, this));
    auto* item = qobject_cast<TCollectionItem*>(object);
    if (!item) {
        delete object;
        throw EInvalidOperation(QStringLiteral("%1 は項目を作れません").arg(QLatin1String(FItemClass->className())));
    }
    FItems.append(item);
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem* item = Items(index);
    // Taken out of the list before it is freed, so the list never holds a freed item.
    FItems.removeAt(index);
    delete item;
}

void TCollection::Clear()
{
    while (!FItems.isEmpty())
        delete FItems.takeLast();
}
