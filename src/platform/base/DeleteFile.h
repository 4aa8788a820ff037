#pragma once
// The deletion of a listed file the way its listing reached it. A listing (the disk walk, the
// download into the save directory) starts at a directory as it is named, symbolic links in
// that name and all, and below it never enters a directory through a symbolic link; so the
// delete follows none there either: a directory swapped for a link since the listing cannot
// lead the delete elsewhere.
#include <QByteArray>

// Deletes the file path (the file system's bytes) whose first rootLength bytes name the
// directory its listing started at: that directory is opened as named, each directory below it
// is entered only when it is no symbolic link, and the last name is removed from the directory
// that holds it (a link itself, not what it points to). Returns 0, or the failure's errno:
// ELOOP when a directory below the root is a symbolic link now, ENOENT or ENOTDIR when the
// file or a directory above it is gone, EINVAL when
// nothing follows the root, the errno of the removal otherwise (EISDIR, EACCES, ...).
int DeleteListedFile(const QByteArray& path, qsizetype rootLength);
