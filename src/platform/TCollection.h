#pragma once
// Collections: ordered lists of items of one class that a component keeps and publishes as one
// property. The form description stores each item's stored properties; reading fills the
// component's collection in place.
#include <QList>
#include <QObject>

class TCollection;

class TCollectionItem : public QObject {
    Q_OBJECT
public:
    // Every item class has this constructor; the collection makes its items through it.
    Q_INVOKABLE explicit TCollectionItem(TCollection* collection);

    TCollection* Collection() const { return FCollection; }
    // The item's position in its collection.
    int Index() const;

    // Takes the values of source. The base hands over to source->AssignTo, which raises
    // EConvertError ("... を ... に代入できません") unless the source's class knows this one.
    virtual void Assign(const TCollectionItem* source);

protected:
    virtual void AssignTo(TCollectionItem* dest) const;

private:
    TCollection* FCollection;
};

class TCollection : public QObject {
    Q_OBJECT
public:
    // A collection of items of itemClass (TCollectionItem or a descendant).
    explicit TCollection(const QMetaObject* itemClass);
    ~TCollection() override;

    int Count() const { return int(FItems.size()); }
    // Item index; EListError outside 0 .. Count - 1.
    TCollectionItem* Items(int index) const;
    // Appends a new item of the item class and returns it.
    TCollectionItem* Add();
    // Frees item index (the later items move down one place); EListError outside the list.
    void Delete(int index);
    void Clear();

    const QMetaObject* ItemClass() const { return FItemClass; }

private:
    const QMetaObject* FItemClass;
    QList<TCollectionItem*> FItems;
};
