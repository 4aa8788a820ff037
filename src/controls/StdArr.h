#pragma once
// The label array: a control array whose elements are TLabel controls.
#include "ArrCtrl.h"
#include "TLabel.h"

class TArLabel : public TArCntrl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TArLabel(TComponent* owner = nullptr);

    // The element at index as a label; nullptr outside 0 .. NumOfArry - 1.
    TLabel* LabelAt(int index) const;
};
