/*
 * Paints in two stages: the style draws only the raised or sunken face, and then this code draws
 * the picture centred 3 pixels below the top with the caption beneath it. The picture list is held
 * by pointer and not owned.
 */
#include "TToolButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

TToolButton::TToolButton(const QList<QIcon>* images, QWidget* parent) : QToolButton(parent), FImages(images)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
}

void TToolButton::SetImageIndex(int index)
{
    FImageIndex = index;
    // A null list or an index outside it clears the icon, but the index is still stored.
    setIcon(FImages && index >= 0 && index < FImages->size() ? FImages->at(index) : QIcon());
}

void TToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the button's face only; picture and caption are placed here, so that
    // both fit the small fixed button sizes.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
    // Pressed or checked moves the picture and the caption one pixel right and down, for a sunken
    // look.
    const int shift = isDown() || isChecked() ? 1 : 0;
    const QSize picture = iconSize();
    // For example, a button 40 wide with a 16x16 icon draws the picture at x 12, or at x 13 when
    // it is down.
    icon().paint(&painter, QRect((width() - picture.width()) / 2 + shift, 3 + shift, picture.width(), picture.height()),
                 Qt::AlignCenter, mode, state);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(shift, 3 + picture.height() + shift, width(), height() - picture.height() - 3),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}
