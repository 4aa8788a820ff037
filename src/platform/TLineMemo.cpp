/*
 * Wraps TLineView's line storage in bounds-checked indexed access and decodes every line through
 * CodePage::ToText. Copying is handled here: Ctrl+C puts the decoded selected lines on the
 * clipboard.
 */
#include "TLineMemo.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <algorithm>

TLineMemo::TLineMemo(QWidget* parent) : TLineView(parent)
{
    // Replaces the line view's default decoder, so that display goes through CodePage::ToText as
    // well.
    SetDecoder([](const QByteArray& bytes) { return CodePage::ToText(bytes); });
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QByteArray TLineMemo::Strings(int index) const
{
    CheckIndex(index);
    return LineAt(index);
}

void TLineMemo::SetStrings(int index, const QByteArray& line)
{
    CheckIndex(index);
    ReplaceLine(index, line);
}

void TLineMemo::Add(const QByteArray& line)
{
    AppendLine(line);
    // ShowEnd only scrolls when the view is still following its end.
    ShowEnd();
}

void TLineMemo::Clear()
{
    RemoveAllLines();
}

QString TLineMemo::SelectedText() const
{
    QList<int> rows;
    // Selection ranges come in the order they were made, so the rows are collected and then
    // sorted: selecting row 5 and then row 2 copies row 2 first.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (const int row : rows)
        lines << CodePage::ToText(LineAt(row));
    return lines.join(QLatin1Char('\n'));
}

void TLineMemo::keyboardSearch(const QString&) {}

void TLineMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        event->accept();
        return;
    }
    TLineView::keyPressEvent(event);
}

void TLineMemo::CheckIndex(int index) const
{
    // Any index counts as out of range when the memo is empty.
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
}
