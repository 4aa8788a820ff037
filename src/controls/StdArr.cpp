/*
 * Registers the label array as a component class whose elements are made as TLabel controls.
 */
#include "StdArr.h"

#include "ComponentClasses.h"

namespace {
const bool Registered = RegisterComponentClass(&TArLabel::staticMetaObject);
}

TArLabel::TArLabel(TComponent* owner) : TArCntrl(owner)
{
    FElementClass = &TLabel::staticMetaObject;
}

TLabel* TArLabel::LabelAt(int index) const
{
    // A checked cast, so an element that is not a TLabel also gives nullptr.
    return qobject_cast<TLabel*>(ControlAt(index));
}
