#pragma once
// A list box with extended multiple selection, built to hold 100 000 lines and more: a line view
// (TLineView) whose lines are bytes, decoded for display only when a line is drawn, all of one
// height, so that an add costs the same at any length. What the program relies on:
// - ItemIndex() reads the focus line; a non-empty list always has one, an empty list none;
// - a line that the program selects becomes the focus line; deselecting leaves the focus;
//   neither moves the view (SetItemIndex shows a line, ShowEnd follows the end);
// - selections made by the program raise no OnClick;
// - a look-up of a line that does not exist raises EListError::IndexOutOfBounds.
#include "Events.h"
#include "TLineView.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <functional>

class TListBox : public TLineView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    // SetDecoder (UTF-8 unless set; the image table shows CP932), SetItemHeight and Count come
    // from TLineView.

    QByteArray Strings(int index) const;           // EListError when index is out of range
    // Replaces the line as the platform's list box does, by taking it out and putting the new
    // one in its place: that line is no longer selected, every other line keeps its selection,
    // and the focus and what was added beside the line stay. EListError when out of range.
    void SetStrings(int index, const QByteArray& line);
    QVariant Data(int index) const;                // what was added beside the line; EListError
    int Add(const QByteArray& line, const QVariant& data = {}); // the first line takes the focus
    // Removes the line; the others keep their selection. A focus below it moves up with its
    // line; a focus on it stays at that position (on the last line when it was the last).
    void Delete(int index);                         // EListError when out of range
    void Clear();
    // Starts a batch of adds: the view updates once at EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    bool Selected(int index) const;                 // EListError when out of range
    // Selecting makes the line the focus line; deselecting leaves the focus where it is. The
    // view stays where it is.
    void SetSelected(int index, bool selected);     // EListError when out of range
    int SelCount() const;
    void SelectAll();                               // the focus stays
    void ClearSelection();                          // the focus stays

    // The focus line, -1 when the list is empty.
    int ItemIndex() const;
    // Makes index the focus line and scrolls it into view (unless the user holds a button on
    // the list); the selection stays as it is. An index that is not in the list changes nothing.
    void SetItemIndex(int index);
    // Brings the end into view while the view follows it (TLineView): a list that grows at its
    // end calls it after its new lines.
    using TLineView::ShowEnd;

    // Raised, inside the exception guard, once by each click of the user on a line and by each
    // click, drag or key of the user that changes the focus or the selection; never by the
    // program.
    TNotifyEvent OnClick;
    // Raised, inside the exception guard, by a double click anywhere in the list.
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void CheckIndex(int index) const;
    void SetFocusLine(int index);
    // Runs a handler of the user's mouse or keys; true when it changed the focus or selection.
    bool WatchUser(const std::function<void()>& handler);
    void RaiseClick();

    QList<QVariant> FData;      // what was added beside each line
    int FUpdateDepth = 0;
    bool FUserAction = false;   // a handler of the user's mouse or keys is running
    bool FUserChanged = false;  // ... and it has changed the focus or the selection
    bool FDragging = false;     // the left button went down on the list and is still down
    bool FClickPending = false; // the release of the button raises OnClick
};
