/*
 * Draws the panels left to right, each at the sum of the widths before it: a sunken frame, then
 * the text in an inset box with a font condensed until the text fits. The bar owns its panels and
 * deletes them. A panel's SetText repaints the bar only when the text really changes.
 */
#include "TStatusBar.h"

#include "Exceptions.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <qdrawutil.h>

void TStatusPanel::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    FBar->update();
}

TStatusBar::TStatusBar(const QVector<int>& panelWidths, QWidget* parent) : QWidget(parent)
{
    for (int width : panelWidths)
        FPanels.append(new TStatusPanel(this, width));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TStatusBar::~TStatusBar()
{
    qDeleteAll(FPanels);
}

TStatusPanel* TStatusBar::Panels(int index) const
{
    if (index < 0 || index >= FPanels.size())
        throw EListError::IndexOutOfBounds(index);
    return FPanels.at(index);
}

QSize TStatusBar::sizeHint() const
{
    // The height is one line of text plus 6 pixels for the frame and the air around the text.
    return {200, fontMetrics().height() + 6};
}

QRect TStatusBar::TextRect(int index) const
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += Panels(i)->Width();
    // Inside the panel's sunken frame of 1 pixel, with 1 pixel of air on either side.
    return QRect(x, 1, Panels(index)->Width() - 2, height() - 2).adjusted(2, 1, -2, -1);
}

QFont TStatusBar::TextFont(int index) const
{
    QFont fitted = font();
    const QString& text = Panels(index)->FText;
    const int room = TextRect(index).width();
    int width = QFontMetrics(fitted).horizontalAdvance(text);
    if (width <= room)
        return fitted;
    // Condensed in proportion first; hinting may leave it a pixel wide, so step on from there.
    int stretch = std::max(MinimumStretch, 100 * room / width);
    for (;; --stretch) {
        fitted.setStretch(stretch);
        width = QFontMetrics(fitted).horizontalAdvance(text);
        // At MinimumStretch the font is returned even if the text is still too wide.
        if (width <= room || stretch == MinimumStretch)
            return fitted;
    }
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const TStatusPanel* panel = FPanels.at(i);
        // The frame uses the same rectangle that TextRect insets.
        qDrawShadePanel(&painter, QRect(x, 1, panel->Width() - 2, height() - 2), palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(TextFont(i));
        painter.drawText(TextRect(i), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, panel->Text());
        x += panel->Width();
    }
}
