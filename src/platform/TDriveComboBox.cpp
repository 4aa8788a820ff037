/*
 * Lists the mounted volumes and keeps the shown item on the volume that holds a directory. That
 * directory is the process's current one at construction, and later the linked directory list's,
 * followed through its DirectoryChanged signal. Choosing an item opens that volume in the
 * directory list.
 */
#include "TDriveComboBox.h"

#include "Guard.h"
#include "MountTable.h"
#include "TDirectoryListBox.h"

#include <QDir>
#include <QStyle>

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    ReadVolumes();
    ShowVolumeOf(QDir::currentPath());
    connect(this, &QComboBox::activated, this, [this](int index) { Guarded([this, index] { Choose(index); }); });
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list)
{
    // Drops the old list's connections, so only the current list moves the shown volume.
    if (FDirList)
        disconnect(FDirList, nullptr, this, nullptr);
    FDirList = list;
    if (!FDirList)
        return;
    connect(FDirList, &TDirectoryListBox::DirectoryChanged, this, &TDriveComboBox::ShowVolumeOf);
    ShowVolumeOf(FDirList->Directory());
}

void TDriveComboBox::showPopup()
{
    // Taken before ReadVolumes clears the items, which would lose currentText.
    const QString shown = FDirList ? FDirList->Directory() : currentText();
    ReadVolumes();
    ShowVolumeOf(shown);
    QComboBox::showPopup();
}

void TDriveComboBox::ReadVolumes()
{
    FVolumes = MountedVolumes();
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& volume : FVolumes)
        addItem(icon, volume);
}

void TDriveComboBox::ShowVolumeOf(const QString& directory)
{
    // A directory whose volume is not in the list gives index -1, so no item is shown.
    setCurrentIndex(int(FVolumes.indexOf(VolumeOf(FVolumes, directory))));
}

void TDriveComboBox::Choose(int index)
{
    if (!FDirList)
        return;
    try {
        FDirList->SetDirectory(itemText(index));
    } catch (...) {
        ShowVolumeOf(FDirList->Directory());
        throw;
    }
}
