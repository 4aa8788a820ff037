#pragma once
// A view of lines of bytes, all of one height, for the tables and logs that grow to 100 000
// lines and more. The bytes are the truth; a line is decoded only when it is drawn or its text
// is asked for, and shows on one line (control characters as their visible symbols). The view
// works out every position from the row height, so adding, replacing or removing a line costs
// the same at any length: nothing lays the whole list out again, and the model's insertion and
// the scroll bars catch up once when control returns to the event loop (or the model is asked
// for its rows), however many lines came in meanwhile. Count() is always every line.
//
// The view follows its end as a terminal follows its output: while it shows its end, ShowEnd
// (called after lines came in at the end) brings the end into view; once the user moves the
// view away (wheel, scroll bar, keys), it stays where the user put it, until the user brings it
// back to the end; lines that come in without ShowEnd and push the end out of view end the
// following too. While a mouse button is held on the lines or on the slider,
// nothing the program does moves the view, so a click or a drag selects exactly the lines under
// the pointer; a view that was following goes on following once the button is up.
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
    // Brings the end into view once the scroll bars have caught up with the lines, when the view
    // follows its end and no button is held on it.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The scroll bars follow the lines once control returns to the event loop.
    void GeometryChanged();
    // Brings the scroll bars up to the lines now, when they are behind.
    void CatchUp();
    int RowHeight() const;
    int ContentWidth() const;
    // The rows that the viewport shows, first and last, clamped to the lines.
    std::pair<int, int> VisibleRows() const;
    // Whether the view shows its end (also when every line is in view).
    bool ShowsEnd() const;
    // Whether the user holds a mouse button on the lines or holds the scroll bar's slider.
    bool UserHoldsView() const;

    TLineModel* FModel;
    int FItemHeight = 0;
    bool FGeometryPending = false;
    bool FFollowEnd = false;  // the next catch-up shows the end
    bool FFollowing = true;   // the view follows its end: the user has not moved it away
    bool FPressed = false;    // a mouse button went down on the lines and has not come up there
    int FLaidOutLines = 0;    // the lines the scroll bars were last laid out for
};
