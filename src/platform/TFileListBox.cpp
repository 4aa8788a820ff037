/*
 * Lists the files of FDirectory whose names pass Matches against FMask, reading the directory anew
 * on every change of directory or mask. Each refresh and each selection change writes the selected
 * name into a linked edit box, or the mask when no file is selected.
 */
#include "TFileListBox.h"

#include "ItemHeightDelegate.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

TFileListBox::TFileListBox(QWidget* parent)
    : QListWidget(parent), FDirectory(QDir::currentPath()), FMask(QStringLiteral("*.*"))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    Refresh();
}

void TFileListBox::SetDirectory(const QString& directory)
{
    FDirectory = directory;
    Refresh();
}

void TFileListBox::SetMask(const QString& mask)
{
    FMask = mask;
    Refresh();
}

void TFileListBox::SetFileEdit(QLineEdit* edit)
{
    FFileEdit = edit;
    ShowSelection();
}

void TFileListBox::SetItemHeight(int pixels)
{
    setItemDelegate(new ItemHeightDelegate(pixels, this));
}

QString TFileListBox::FileName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    // Single selection allows at most one item, so the first is the selection.
    return items.isEmpty() ? QString() : items.first()->text();
}

bool TFileListBox::Matches(const QString& fileName, const QString& mask)
{
    // Example: "*.txt; *.ini" gives two patterns, trimmed, and "A.TXT" matches the first. An empty
    // mask gives no patterns, so it matches nothing.
    const QStringList patterns = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : patterns) {
        const QString pattern = part.trimmed();
        // Caught before the wildcard, because as a plain wildcard "*.*" would reject a name with
        // no dot.
        if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*"))
            return true;
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(fileName).hasMatch())
            return true;
    }
    return false;
}

void TFileListBox::Refresh()
{
    // Without QDir::Hidden, hidden files are left out. A directory that cannot be read gives an
    // empty list.
    const QStringList names = QDir(FDirectory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    clear();
    for (const QString& name : names) {
        if (Matches(name, FMask))
            addItem(name);
    }
    ShowSelection();
}

void TFileListBox::ShowSelection()
{
    if (!FFileEdit)
        return;
    const QString name = FileName();
    FFileEdit->setText(name.isEmpty() ? FMask : name);
}
