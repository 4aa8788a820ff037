#include "TLineView.h"

#include "LineDisplay.h"

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// The lines as bytes; decoded only when the view asks for a line's text. Lines added in a row
// are announced to the view together: once control returns to the event loop, or as soon as
// anyone asks the model for its rows, whichever comes first. So a page scan that adds 40 000
// lines costs the views one insertion, and every reader still sees every line.
class TLineModel : public QAbstractListModel {
public:
    explicit TLineModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        Announce();
        return Announced;
    }

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override
    {
        if (row >= Announced)
            Announce();
        return QAbstractListModel::index(row, column, parent);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Lines.size())
            return {};
        return OnOneLine(Decoder(Lines.at(index.row())));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    void Append(const QByteArray& line)
    {
        Lines.append(line);
        Widest = std::max(Widest, line.size());
        if (AnnounceQueued)
            return;
        AnnounceQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                AnnounceQueued = false;
                Announce();
            },
            Qt::QueuedConnection);
    }

    void Replace(int row, const QByteArray& line)
    {
        Lines[row] = line;
        Widest = std::max(Widest, line.size());
        if (row >= Announced)
            return;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }

    void Remove(int row)
    {
        Announce();
        beginRemoveRows(QModelIndex(), row, row);
        Lines.removeAt(row);
        Announced = int(Lines.size());
        endRemoveRows();
    }

    void RemoveAll()
    {
        beginResetModel();
        Lines.clear();
        Announced = 0;
        Widest = 0;
        endResetModel();
    }

    // Tells the views of the lines added since they last heard.
    void Announce() const
    {
        auto* self = const_cast<TLineModel*>(this);
        if (self->Announcing || Announced == Lines.size())
            return;
        self->Announcing = true;
        self->beginInsertRows(QModelIndex(), Announced, int(Lines.size()) - 1);
        self->Announced = int(Lines.size());
        self->endInsertRows();
        self->Announcing = false;
    }

    QList<QByteArray> Lines;
    int Announced = 0;     // the lines the views know of
    bool Announcing = false;
    bool AnnounceQueued = false;
    qsizetype Widest = 0;  // the longest line in bytes since the last RemoveAll
    std::function<QString(const QByteArray&)> Decoder = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes);
    };
};

TLineView::TLineView(QWidget* parent) : QAbstractItemView(parent), FModel(new TLineModel(this))
{
    setModel(FModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, [this] {
        GeometryChanged();
        viewport()->update();
    });
    // Whoever moves the view decides whether it follows: a view left at its end follows, one
    // left short of it does not. A range that grows (lines came in) leaves it following; one
    // that shrinks to show the end (lines removed, the view made taller) makes it follow.
    QScrollBar* vertical = verticalScrollBar();
    connect(vertical, &QScrollBar::valueChanged, this, [this] { FFollowing = ShowsEnd(); });
    connect(vertical, &QScrollBar::rangeChanged, this, [this] {
        if (ShowsEnd())
            FFollowing = true;
    });
}

void TLineView::SetDecoder(std::function<QString(const QByteArray&)> decoder)
{
    FModel->Decoder = std::move(decoder);
    viewport()->update();
}

void TLineView::SetItemHeight(int pixels)
{
    FItemHeight = pixels;
    updateGeometries();
    viewport()->update();
}

int TLineView::Count() const
{
    return int(FModel->Lines.size());
}

QRect TLineView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const int height = RowHeight();
    const qint64 top = qint64(index.row()) * height - verticalOffset();
    return {-horizontalOffset(), int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)),
            std::max(ContentWidth(), viewport()->width()), height};
}

void TLineView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.row() >= Count() || UserHoldsView())
        return;
    CatchUp();
    const int height = RowHeight();
    const qint64 top = qint64(index.row()) * height;
    const int area = viewport()->height();
    qint64 value = verticalScrollBar()->value();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + height - area;
        break;
    case PositionAtCenter:
        value = top - (area - height) / 2;
        break;
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (top + height > value + area)
            value = top + height - area;
        break;
    }
    verticalScrollBar()->setValue(int(std::clamp<qint64>(value, 0, INT_MAX)));
}

QModelIndex TLineView::indexAt(const QPoint& point) const
{
    const qint64 y = qint64(point.y()) + verticalOffset();
    if (y < 0)
        return {};
    const qint64 row = y / RowHeight();
    return row < Count() ? LineIndex(int(row)) : QModelIndex();
}

const QByteArray& TLineView::LineAt(int row) const
{
    return FModel->Lines.at(row);
}

QModelIndex TLineView::LineIndex(int row) const
{
    return FModel->index(row);
}

void TLineView::AppendLine(const QByteArray& line)
{
    FModel->Append(line);
}

void TLineView::ReplaceLine(int row, const QByteArray& line)
{
    const qsizetype widest = FModel->Widest;
    FModel->Replace(row, line);
    if (FModel->Widest != widest)
        GeometryChanged();
}

void TLineView::RemoveLine(int row)
{
    FModel->Remove(row);
}

void TLineView::RemoveAllLines()
{
    FModel->RemoveAll();
}

void TLineView::ShowEnd()
{
    if (!FFollowing)
        return;
    FFollowEnd = true;
    GeometryChanged();
}

QModelIndex TLineView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = Count();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : -1;
    const int page = std::max(1, viewport()->height() / RowHeight());
    switch (cursorAction) {
    case MoveUp:
    case MoveLeft:
    case MovePrevious:
        row = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveRight:
    case MoveNext:
        row += 1;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row = row < 0 ? page - 1 : row + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    }
    return LineIndex(std::clamp(row, 0, count - 1));
}

int TLineView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TLineView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool TLineView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TLineView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect area = rect.normalized();
    const int height = RowHeight();
    const qint64 top = qint64(area.top()) + verticalOffset();
    const qint64 bottom = qint64(area.bottom()) + verticalOffset();
    const qint64 first = std::max<qint64>(0, top / height);
    const qint64 last = bottom < 0 ? -1 : std::min<qint64>(bottom / height, Count() - 1);
    QItemSelection selection;
    if (first <= last)
        selection.select(LineIndex(int(first)), LineIndex(int(last)));
    selectionModel()->select(selection, command);
}

QRegion TLineView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int height = RowHeight();
    const QRect shown = viewport()->rect();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const qint64 top = qint64(range.top()) * height - verticalOffset();
        const qint64 bottom = qint64(range.bottom() + 1) * height - verticalOffset();
        if (bottom <= 0 || top >= shown.height())
            continue;
        region += QRect(0, int(std::max<qint64>(top, 0)), shown.width(),
                        int(std::min<qint64>(bottom, shown.height()) - std::max<qint64>(top, 0)));
    }
    return region;
}

void TLineView::updateGeometries()
{
    FGeometryPending = false;
    const int height = RowHeight();
    const qint64 total = qint64(Count()) * height;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(height);
    vertical->setPageStep(viewport()->height());
    vertical->setRange(0, int(std::clamp<qint64>(total - viewport()->height(), 0, INT_MAX)));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, ContentWidth() - viewport()->width()));
    const bool grown = Count() > FLaidOutLines;
    FLaidOutLines = Count();
    if (FFollowEnd) {
        FFollowEnd = false;
        if (!UserHoldsView())
            vertical->setValue(vertical->maximum());
    } else if (grown && !ShowsEnd() && !UserHoldsView()) {
        // Lines came in that nobody brought into view: the view has been left behind.
        FFollowing = false;
    }
    QAbstractItemView::updateGeometries();
}

void TLineView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    const auto [first, last] = VisibleRows();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = LineIndex(row);
        option.rect = visualRect(index);
        if (!event->region().intersects(option.rect))
            continue;
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

void TLineView::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometries();
        viewport()->update();
    }
}

void TLineView::rowsInserted(const QModelIndex&, int start, int)
{
    // Not passed on to QAbstractItemView, which at every insert moves the cell editors or, while
    // the view is hidden, starts a timer to fetch more rows: this view edits nothing and its
    // model holds every line, and the timer would cost more than the add itself.
    GeometryChanged();
    if (qint64(start) * RowHeight() - verticalOffset() < viewport()->height())
        viewport()->update();
}

void TLineView::mousePressEvent(QMouseEvent* event)
{
    FPressed = true;
    QAbstractItemView::mousePressEvent(event);
}

void TLineView::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseReleaseEvent(event);
    FPressed = event->buttons() != Qt::NoButton;
}

void TLineView::GeometryChanged()
{
    if (FGeometryPending)
        return;
    FGeometryPending = true;
    QMetaObject::invokeMethod(this, &TLineView::CatchUp, Qt::QueuedConnection);
}

void TLineView::CatchUp()
{
    if (FGeometryPending)
        updateGeometries();
}

int TLineView::RowHeight() const
{
    // A line is never lower than the font needs, so that descenders and underscores of a font
    // taller than the item height asked for are not cut off.
    return std::max({1, FItemHeight, fontMetrics().height()});
}

int TLineView::ContentWidth() const
{
    const qsizetype columns = std::min<qsizetype>(FModel->Widest, 100000);
    return int(columns) * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 8;
}

std::pair<int, int> TLineView::VisibleRows() const
{
    const int height = RowHeight();
    const int first = verticalOffset() / height;
    const int last = std::min(Count() - 1, (verticalOffset() + viewport()->height() - 1) / height);
    return {first, last};
}

bool TLineView::ShowsEnd() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

// The application's button state covers a release the view never got (a pop-up menu or a
// modal window took the mouse while the button was down).
bool TLineView::UserHoldsView() const
{
    return (FPressed && QGuiApplication::mouseButtons() != Qt::NoButton) || verticalScrollBar()->isSliderDown();
}
