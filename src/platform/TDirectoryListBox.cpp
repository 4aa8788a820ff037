/*
 * Shows a directory as a chain of nested items from "/" down to it, each storing its full path,
 * with the current directory's subdirectories as closed-folder children of the last item. Opening
 * an item passes its stored path to SetDirectory. SetDirectory makes that path the process's
 * current directory, rebuilds the tree, gives the path to a linked file list and emits
 * DirectoryChanged. Build derives the chain from FDirectory alone and reads the disk only for the
 * subdirectories.
 */
#include "TDirectoryListBox.h"

#include "Exceptions.h"
#include "Guard.h"
#include "ItemHeightDelegate.h"
#include "TFileListBox.h"

#include <QDir>
#include <QHeaderView>

namespace {

// The item data role that holds each item's absolute path.
constexpr int PathRole = Qt::UserRole;

} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QTreeWidget(parent), FDirectory(QDir::cleanPath(QDir::currentPath()))
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    // One column as wide as its longest name: long names scroll rather than being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        Guarded([this, item] { SetDirectory(item->data(0, PathRole).toString()); });
    });
    Build();
}

void TDirectoryListBox::SetDirectory(const QString& directory)
{
    // An empty text stays empty and fails the check below. Otherwise a relative path is resolved
    // against the current directory and cleaned: "../lib" seen from "/usr/bin" gives "/usr/lib".
    const QString path = directory.isEmpty() ? directory : QDir::cleanPath(QDir::current().absoluteFilePath(directory));
    // setCurrent is the last check, so on any failure FDirectory, the tree and the file list stay
    // as they were.
    if (path.isEmpty() || !QFileInfo(path).isDir() || !QDir::setCurrent(path))
        throw EInOutError(QStringLiteral("ディレクトリ %1 を開けません").arg(directory));
    FDirectory = path;
    Build();
    if (FFileList)
        FFileList->SetDirectory(FDirectory);
    emit DirectoryChanged(FDirectory);
}

void TDirectoryListBox::SetFileList(TFileListBox* list)
{
    FFileList = list;
    if (FFileList)
        FFileList->SetDirectory(FDirectory);
}

void TDirectoryListBox::SetItemHeight(int pixels)
{
    setItemDelegate(new ItemHeightDelegate(pixels, this));
}

void TDirectoryListBox::Refresh()
{
    Build();
    if (FFileList)
        FFileList->Refresh();
}

void TDirectoryListBox::Build()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    auto* item = new QTreeWidgetItem(this, {QStringLiteral("/")});
    item->setIcon(0, open);
    item->setData(0, PathRole, QStringLiteral("/"));
    QString path;
    // Example: "/usr/lib" gives the items "/", then "usr" holding "/usr", then "lib" holding
    // "/usr/lib"; the last one is the current item.
    const QStringList parts = FDirectory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        item = new QTreeWidgetItem(item, {part});
        item->setIcon(0, open);
        item->setData(0, PathRole, path);
    }
    QTreeWidgetItem* current = item;

    const QStringList subdirectories =
        QDir(FDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Keeps the root from doubling its slash: "/" and "tmp" give "/tmp", not "//tmp".
    const QString prefix = FDirectory == QStringLiteral("/") ? FDirectory : FDirectory + QLatin1Char('/');
    for (const QString& name : subdirectories) {
        auto* child = new QTreeWidgetItem(current, {name});
        child->setIcon(0, closed);
        child->setData(0, PathRole, prefix + name);
    }
    expandAll();
    setCurrentItem(current);
    // Scrolling to the top first, then only as far as the current item needs, keeps the upper
    // levels in view where they fit.
    scrollToTop();
    scrollToItem(current);
}

void TDirectoryListBox::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}
