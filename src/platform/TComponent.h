#pragma once
// Components: objects with an owner and a name, told when a component they know of goes away.
//
// TComponent is the component side of a QObject class (a control is a QWidget, an array a plain
// QObject; Qt allows one QObject base, so this is a second base beside it). The owner is not the
// QObject parent: a control's parent widget is where it is shown, its owner is what destroys it.
// - The owner keeps its components in the order they were inserted and destroys them, the last
//   first, when it is destroyed itself.
// - The name is the objectName. It is a valid name (a letter or "_", then letters, digits or "_")
//   and unique among the owner's components, letter case ignored; the empty name is always
//   allowed. Any other name is refused with EComponentError and the old name stays.
// - When a component goes, its owner and every component of that owner receive
//   Notification(component, opRemove), and so does every component linked to it by
//   FreeNotification. A new component's owner and its components receive opInsert.
// - Every class that pairs a QObject base with this one calls Destroying() in its destructor,
//   after its own clean-up, so that the notices go out while the object is still of its class.
#include <QList>
#include <QString>

class QObject;

enum TOperation { opInsert, opRemove };

class TComponent {
public:
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // The QObject this component is.
    QObject* Object() const { return FObject; }
    // The class name of the object, as the meta-object gives it.
    QString ClassName() const;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    // The component of this owner with that name (letter case ignored); nullptr when none.
    TComponent* FindComponent(const QString& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    QString Name() const;
    virtual void SetName(const QString& name);
    static bool IsValidName(const QString& name);

    // Links this component and component, each told when the other is destroyed. No link is
    // made when both have the same owner: that owner's notices reach them anyway.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // True while the component is being read from a form description (until its Loaded).
    bool Loading() const { return FLoading; }
    void SetLoading(bool loading) { FLoading = loading; }
    // True inside a form designer; the switch reaches the owned components as well.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool designing);
    bool IsDestroying() const { return FDestroying; }

    // Where a component that is no control sits on its form in the designer (the form
    // description's Left and Top); 0, 0 for one made by code.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignPosition(int left, int top);

    // After the whole form description is read and its references are resolved.
    virtual void Loaded();
    // A component this one knows of comes (opInsert) or goes (opRemove). The base passes the
    // notice on to the owned components.
    virtual void Notification(TComponent* component, TOperation operation);

protected:
    // object: the QObject this component is (the derived class's this); owner may be nullptr.
    TComponent(QObject* object, TComponent* owner);

    // Destroys the owned components, the last first, and takes this component out of its
    // owner and its links, with the notices. Runs once; later calls do nothing.
    void Destroying();

private:
    void DestroyComponents();

    QObject* FObject;
    TComponent* FOwner = nullptr;
    QList<TComponent*> FComponents;
    QList<TComponent*> FFreeNotifies;
    bool FLoading = false;
    bool FDesigning = false;
    bool FDestroying = false;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};

// The component a QObject is; nullptr for an object that is none.
TComponent* AsComponent(QObject* object);
