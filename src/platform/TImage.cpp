#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TControl(parent)
{
    resize(105, 105);
}

TImage::TImage(TComponent* owner) : TControl(owner)
{
    resize(105, 105);
}

void TImage::SetPicture(const TPicture& picture)
{
    FPicture = picture;
    FFirstDraw = !FPicture.Empty();
    FShown = QImage();
    FShownRect = QRect();
    update();
}

void TImage::SetShownPartOnly(bool shownPartOnly)
{
    FShownPartOnly = shownPartOnly;
    FShown = QImage();
    FShownRect = QRect();
    update();
}

const QImage& TImage::ShownPart()
{
    const QRect part = FStretch ? rect() : rect() & QRect(0, 0, FPicture.Width(), FPicture.Height());
    if (part == FShownRect && FStretch == FShownStretched)
        return FShown;
    // A failed decode is not tried again until the box changes: the picture's data do not.
    FShownRect = part;
    FShownStretched = FStretch;
    try {
        FShown = FStretch ? FPicture.ScaledImage(part.size()) : FPicture.RegionImage(part);
    } catch (...) {
        // No error leaves a paint event; the part decoded before stays.
    }
    return FShown;
}

void TImage::SetStretch(bool stretch)
{
    if (FStretch == stretch)
        return;
    FStretch = stretch;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (FPicture.Empty())
        return;
    const bool first = FFirstDraw;
    FFirstDraw = false;
    if (first)
        emit OnProgress(this, psStarting, 0, false, rect(), QString());
    const QImage* image = nullptr;
    if (FShownPartOnly) {
        image = &ShownPart();
        if (image->isNull())
            return;
    } else {
        try {
            image = &FPicture.Image();
        } catch (...) {
            // A picture that does not decode shows nothing; no error leaves a paint event.
            return;
        }
    }
    if (first)
        emit OnProgress(this, psEnding, 100, false, rect(), QString());
    QPainter painter(this);
    if (FStretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), *image);
    } else {
        painter.drawImage(0, 0, *image);
    }
}
