#pragma once
// A form: a top-level window that owns the components on it. A form class with a description
// reads it in its constructor with ReadFormResource (FormReader.h): its components come into
// being as the description says, owned by the form, and are found by name afterwards
// (ComponentNamed). Destroying a form destroys its components, the last first. A new form is
// 640 x 480 and hidden.
#include "Exceptions.h"
#include "TControl.h"

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Default.Visible", "false")
public:
    Q_INVOKABLE explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    const QString& Caption() const { return Text(); }
    void SetCaption(const QString& caption) { SetText(caption); }

    // A form is visible when it is shown on the screen.
    bool Visible() const override;
    void SetVisible(bool visible) override;

protected:
    // Reads the form's description, the text resource ":/forms/<unit>.kfm" (the unit is the
    // form's source file name without extension, as "KvMulti"). Raises EReadError when there is
    // none or it cannot be read.
    void ReadFormResource(const QString& unit);

    void TextChanged() override;
};

// The component of owner with that name and class; raises EComponentError when there is none.
template <typename T>
T* ComponentNamed(const TComponent* owner, const QString& name)
{
    TComponent* component = owner->FindComponent(name);
    T* result = component ? qobject_cast<T*>(component->Object()) : nullptr;
    if (!result)
        throw EComponentError(QStringLiteral("コンポーネント %1 (%2) がありません").arg(name, QLatin1String(T::staticMetaObject.className())));
    return result;
}
