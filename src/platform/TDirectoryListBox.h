#pragma once
// The directory list of a directory chooser: the path from the root of the file system down
// to the current directory, each level indented below the one before, followed by the
// current directory's subdirectories (hidden ones, beginning with ".", left out). Double-click
// or Enter on an item opens that directory. The directory the list opens becomes the
// process's current directory; a linked file list follows it.
#include <QPointer>
#include <QTreeWidget>

class TFileListBox;

class TDirectoryListBox : public QTreeWidget {
    Q_OBJECT
public:
    // Shows the process's current directory.
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The current directory: an absolute path without a trailing "/" ("/" for the root).
    QString Directory() const { return FDirectory; }
    // Opens directory (relative to the process's current directory when it is relative).
    // A directory that cannot be opened raises EInOutError and changes nothing.
    void SetDirectory(const QString& directory);
    void SetFileList(TFileListBox* list);
    void SetItemHeight(int pixels);
    // Reads the current directory's subdirectories and the linked file list anew.
    void Refresh();

signals:
    void DirectoryChanged(const QString& directory);

protected:
    // The levels show by their indentation alone: no expand marks.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void Build();

    QString FDirectory;
    QPointer<TFileListBox> FFileList;
};
