/*
 * Builds the list box on TLineView: the view holds each line's bytes, and FData holds the value
 * added beside each line, kept in step by Add, Delete and Clear. Program calls move the focus
 * through SetFocusLine, which turns off auto-scroll for the move so that the view stays put.
 * Handlers of the user's mouse and keys run inside WatchUser, which sets FUserAction so that
 * selectionChanged and currentChanged record a change made by the user. Only such changes, or a
 * press on a line, lead to OnClick. Press, move and release share FClickPending and FDragging, so
 * a click raises OnClick once, at the release.
 */
#include "TListBox.h"

#include "Exceptions.h"
#include "Guard.h"

#include <QMouseEvent>

#include <algorithm>

TListBox::TListBox(QWidget* parent) : TLineView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QByteArray TListBox::Strings(int index) const
{
    CheckIndex(index);
    return LineAt(index);
}

void TListBox::SetStrings(int index, const QByteArray& line)
{
    CheckIndex(index);
    ReplaceLine(index, line);
    // Deselecting after the replacement leaves the new line unselected, whatever the old line's
    // state was.
    selectionModel()->select(LineIndex(index), QItemSelectionModel::Deselect);
}

QVariant TListBox::Data(int index) const
{
    CheckIndex(index);
    return FData.at(index);
}

int TListBox::Add(const QByteArray& line, const QVariant& data)
{
    FData.append(data);
    AppendLine(line);
    // The new line is the last row, so the first Add gives 0, and that line takes the focus.
    const int index = Count() - 1;
    if (index == 0)
        SetFocusLine(0);
    return index;
}

void TListBox::Delete(int index)
{
    CheckIndex(index);
    const int focus = ItemIndex();
    FData.removeAt(index);
    RemoveLine(index);
    const int count = Count();
    if (count == 0)
        return;
    if (focus > index)
        SetFocusLine(focus - 1);
    else if (focus == index)
        SetFocusLine(std::min(index, count - 1));
    else
        SetFocusLine(focus);
}

void TListBox::Clear()
{
    FData.clear();
    RemoveAllLines();
}

void TListBox::BeginUpdate()
{
    // BeginUpdate and EndUpdate pairs can nest. Only the outermost pair turns updates off and back
    // on.
    if (FUpdateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TListBox::EndUpdate()
{
    // The depth check makes an EndUpdate without a matching BeginUpdate do nothing.
    if (FUpdateDepth > 0 && --FUpdateDepth == 0)
        setUpdatesEnabled(true);
}

bool TListBox::Selected(int index) const
{
    CheckIndex(index);
    return selectionModel()->isSelected(LineIndex(index));
}

void TListBox::SetSelected(int index, bool selected)
{
    CheckIndex(index);
    const QModelIndex line = LineIndex(index);
    if (selected) {
        selectionModel()->select(line, QItemSelectionModel::Select);
        SetFocusLine(index);
    } else {
        selectionModel()->select(line, QItemSelectionModel::Deselect);
    }
}

int TListBox::SelCount() const
{
    int count = 0;
    // Each range's height is the number of rows it covers.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        count += range.height();
    return count;
}

void TListBox::SelectAll()
{
    selectAll();
}

void TListBox::ClearSelection()
{
    selectionModel()->clearSelection();
}

int TListBox::ItemIndex() const
{
    const QModelIndex focus = currentIndex();
    return focus.isValid() ? focus.row() : -1;
}

void TListBox::SetItemIndex(int index)
{
    // Unlike the look-ups, an index outside the list is ignored rather than thrown.
    if (index < 0 || index >= Count())
        return;
    SetFocusLine(index);
    scrollTo(LineIndex(index));
}

// One click raises one OnClick, at the release, when the press was on a line or the press, the
// drag or the release changed the focus or the selection; the handler then sees the selection
// that the click made.
void TListBox::mousePressEvent(QMouseEvent* event)
{
    const bool changed = WatchUser([&] { TLineView::mousePressEvent(event); });
    // A press that changed nothing still counts as a click when it landed on a line.
    FClickPending = changed || indexAt(event->position().toPoint()).isValid();
    FDragging = event->button() == Qt::LeftButton;
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Only a change made while the left button is held counts toward the click.
    if (WatchUser([&] { TLineView::mouseMoveEvent(event); }) && FDragging)
        FClickPending = true;
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool changed = WatchUser([&] { TLineView::mouseReleaseEvent(event); });
    const bool click = FClickPending || changed;
    // Both flags are cleared at every release, so the next press starts fresh.
    FClickPending = false;
    FDragging = false;
    if (click)
        RaiseClick();
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    TLineView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        Guarded([this] { OnDblClick(this); });
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // A key raises OnClick only when it moved the focus or changed the selection.
    if (WatchUser([&] { TLineView::keyPressEvent(event); }))
        RaiseClick();
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (FUserAction)
        FUserChanged = true;
    TLineView::selectionChanged(selected, deselected);
}

void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (FUserAction)
        FUserChanged = true;
    TLineView::currentChanged(current, previous);
}

void TListBox::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
}

// Moves the focus without scrolling.
void TListBox::SetFocusLine(int index)
{
    const bool scrolls = hasAutoScroll();
    // The saved auto-scroll setting is restored afterwards. NoUpdate moves the focus without
    // touching the selection.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(LineIndex(index), QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

bool TListBox::WatchUser(const std::function<void()>& handler)
{
    FUserAction = true;
    // FUserChanged is reset first, so the result reflects only this handler.
    FUserChanged = false;
    handler();
    FUserAction = false;
    return FUserChanged;
}

void TListBox::RaiseClick()
{
    if (OnClick)
        Guarded([this] { OnClick(this); });
}
