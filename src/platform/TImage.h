#pragma once
// An image control: shows its picture in its box, stretched to the box (its proportions not
// kept) or at the picture's own size from the box's top left corner, clipped to the box. Where
// the picture does not cover the box the parent shows through. The control never sizes itself.
// OnProgress reports the first drawing of a newly set picture, which decodes it: psStarting at
// 0 % before, psEnding at 100 % after. A new image control is 105 x 105.
//
// With ShownPartOnly the control decodes only what its box shows and keeps only that: a
// stretched picture decoded at the box's size, an unstretched one only its part inside the box
// (TPicture::ScaledImage, RegionImage), decoded again from the picture's bytes when the box's
// size or the stretch changes. A decode that fails leaves the part decoded before, drawn in the
// box the same way. Off (the default), the whole picture is decoded at its first drawing and
// kept with the picture.
#include "TControl.h"
#include "TPicture.h"

class TImage : public TControl {
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_CLASSINFO("Default.Stretch", "false")
public:
    explicit TImage(QWidget* parent = nullptr);
    Q_INVOKABLE explicit TImage(TComponent* owner);

    const TPicture& Picture() const { return FPicture; }
    // Shows the picture (a copy shares its data). A picture whose data the decoder refuses
    // shows nothing.
    void SetPicture(const TPicture& picture);

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);

    bool ShownPartOnly() const { return FShownPartOnly; }
    void SetShownPartOnly(bool shownPartOnly);

signals:
    void OnProgress(QObject* Sender, TProgressStage Stage, int PercentDone, bool RedrawNow, const QRect& R, const QString& Msg);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The part of the picture the box shows now, decoded when the box has changed since.
    const QImage& ShownPart();

    TPicture FPicture;
    bool FStretch = false;
    bool FFirstDraw = false;
    bool FShownPartOnly = false;
    QImage FShown;          // the part decoded last and what it was decoded for
    QRect FShownRect;
    bool FShownStretched = false;
};
