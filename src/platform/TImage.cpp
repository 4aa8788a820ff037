#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const TPicture& picture)
{
    FPicture = picture;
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
    const QImage* image = nullptr;
    try {
        image = &FPicture.Image();
    } catch (...) {
        // A picture that does not decode shows nothing; no error leaves a paint event.
        return;
    }
    QPainter painter(this);
    if (FStretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), *image);
    } else {
        painter.drawImage(0, 0, *image);
    }
}
