#pragma once
// Draws the items of a list or tree view at one fixed height in pixels, or a line of the
// font where that is higher.
#include <QStyledItemDelegate>

class ItemHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ItemHeightDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int FHeight;
};
