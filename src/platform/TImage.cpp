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
    update();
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
    try {
        image = &FPicture.Image();
    } catch (...) {
        // A picture that does not decode shows nothing; no error leaves a paint event.
        return;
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
