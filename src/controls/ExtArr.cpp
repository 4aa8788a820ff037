/*
 * Registers the picture-control array as a component class whose elements are made as TImage
 * controls.
 */
#include "ExtArr.h"

#include "ComponentClasses.h"

namespace {
const bool Registered = RegisterComponentClass(&TArImage::staticMetaObject);
}

TArImage::TArImage(TComponent* owner) : TArCntrl(owner)
{
    FElementClass = &TImage::staticMetaObject;
}

TImage* TArImage::ImageAt(int index) const
{
    // A checked cast, so an element that is not a TImage also gives nullptr.
    return qobject_cast<TImage*>(ControlAt(index));
}
