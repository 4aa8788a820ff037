#include "TStatusBar.h"

#include "Exceptions.h"

#include <QPainter>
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
    return {200, fontMetrics().height() + 6};
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    for (const TStatusPanel* panel : FPanels) {
        const QRect cell(x, 1, panel->Width() - 2, height() - 2);
        qDrawShadePanel(&painter, cell, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         panel->Text());
        x += panel->Width();
    }
}
