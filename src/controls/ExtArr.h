#pragma once
// The picture-control array: a control array whose elements are TImage controls.
#include "ArrCtrl.h"
#include "TImage.h"

class TArImage : public TArCntrl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TArImage(TComponent* owner = nullptr);

    // The element at index as a picture control; nullptr outside 0 .. NumOfArry - 1.
    TImage* ImageAt(int index) const;
};
