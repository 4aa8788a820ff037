/*
 * A label that measures its caption with the same flags it draws with. Whenever AutoSize is on and
 * the caption or font changes, the box is resized to the caption's measured size.
 */
#include "TLabel.h"

#include <QEvent>
#include <QPainter>

namespace {
// Shared by AdjustBounds and paintEvent, so the auto-sized box fits exactly the text that is
// drawn.
const int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
}

TLabel::TLabel(QWidget* parent) : TControl(parent)
{
    AdjustBounds();
}

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    AdjustBounds();
}

void TLabel::TextChanged()
{
    AdjustBounds();
    update();
}

void TLabel::changeEvent(QEvent* event)
{
    // The box is resized before the base class handles the change.
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
    TControl::changeEvent(event);
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    const QFontMetrics metrics = fontMetrics();
    const QSize size = Caption().isEmpty() ? QSize(0, metrics.height()) : metrics.size(TextFlags, Caption());
    resize(size);
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), TextFlags, Caption());
}
