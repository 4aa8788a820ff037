#include "TToolButton.h"

TToolButton::TToolButton(const QList<QIcon>* images, QWidget* parent) : QToolButton(parent), FImages(images)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
}

void TToolButton::SetImageIndex(int index)
{
    FImageIndex = index;
    setIcon(FImages && index >= 0 && index < FImages->size() ? FImages->at(index) : QIcon());
}
