#pragma once
// The drive list of a directory chooser. This system has no drive letters: its "drives" are
// the root "/" and the mounted volumes (MountTable.h), read anew each time the list drops
// down. Choosing one opens it in the linked directory list; the list shows the volume that
// holds the directory list's current directory.
#include <QComboBox>
#include <QPointer>

class TDirectoryListBox;

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    void SetDirList(TDirectoryListBox* list);
    // The volume shown.
    QString Drive() const { return currentText(); }

    void showPopup() override;

private:
    void ReadVolumes();
    void ShowVolumeOf(const QString& directory);
    void Choose(int index);

    QStringList FVolumes;
    QPointer<TDirectoryListBox> FDirList;
};
