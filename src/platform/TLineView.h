#pragma once
// A view of lines of bytes, all of one height, for the tables and logs that grow to 100 000
// lines and more. The bytes are the truth; a line is decoded only when it is drawn or its text
// is asked for, and shows on one line (control characters as their visible symbols). The view
// works out every position from the row height, so adding, replacing or removing a line costs
// the same at any length: nothing lays the whole list out again, and the model's insertion and
// the scroll bars catch up once when control returns to the event loop (or the model is asked
// for its rows), however many lines came in meanwhile. Count() is always every line.
#include <QAbstractItemView>
#include <QByteArray>
#include <functional>
#include <utility>

class TLineModel;

class TLineView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit TLineView(QWidget* parent = nullptr);

    // How a line's bytes are shown; UTF-8 unless set.
    void SetDecoder(std::function<QString(const QByteArray&)> decoder);
    // The height of every line in pixels, at least the font's line height (the default).
    void SetItemHeight(int pixels);

    int Count() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    const QByteArray& LineAt(int row) const;
    QModelIndex LineIndex(int row) const;
    void AppendLine(const QByteArray& line);
    void ReplaceLine(int row, const QByteArray& line);
    void RemoveLine(int row);
    void RemoveAllLines();
    // Whether the view shows its end (also when every line is in view); ShowEnd makes it show
    // the end once the scroll bars have caught up with the lines.
    bool ShowsEnd() const;
    void ShowEnd();

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    // The scroll bars follow the lines once control returns to the event loop.
    void GeometryChanged();
    // Brings the scroll bars up to the lines now, when they are behind.
    void CatchUp();
    int RowHeight() const;
    int ContentWidth() const;
    // The rows that the viewport shows, first and last, clamped to the lines.
    std::pair<int, int> VisibleRows() const;

    TLineModel* FModel;
    int FItemHeight = 0;
    bool FGeometryPending = false;
    bool FFollowEnd = false;
};
