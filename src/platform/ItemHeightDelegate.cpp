#include "ItemHeightDelegate.h"

#include <algorithm>

ItemHeightDelegate::ItemHeightDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), FHeight(height) {}

QSize ItemHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Never lower than a line of the font, so that no descender is cut off.
    return {QStyledItemDelegate::sizeHint(option, index).width(), std::max(FHeight, option.fontMetrics.height())};
}
