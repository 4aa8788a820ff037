/*
 * Lays the controls out in one row that ends in a stretch, so they sit packed at the left.
 */
#include "TToolBar.h"

#include <QHBoxLayout>

TToolBar::TToolBar(QWidget* parent) : QFrame(parent), FRow(new QHBoxLayout(this))
{
    FRow->setContentsMargins(1, 1, 1, 1);
    FRow->setSpacing(0);
    FRow->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TToolBar::Add(QWidget* control)
{
    control->setParent(this);
    // Each control is inserted before the trailing stretch, so it lands right of the earlier ones
    // and the stretch stays last.
    FRow->insertWidget(FRow->count() - 1, control);
}

QWidget* TToolBar::AddSeparator(const QString& name, int width)
{
    auto* gap = new QWidget(this);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    Add(gap);
    return gap;
}
