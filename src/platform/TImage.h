#pragma once
// An image control: shows its picture in its box, stretched to the box or at the picture's own
// size from the box's top left corner, clipped. Where the picture does not cover the box the
// parent shows through. The program sets the box; the control never sizes itself.
#include "TPicture.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    const TPicture& Picture() const { return FPicture; }
    // Shows the picture (a copy shares its data). A picture whose data the decoder refuses
    // shows nothing.
    void SetPicture(const TPicture& picture);

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture FPicture;
    bool FStretch = false;
};
