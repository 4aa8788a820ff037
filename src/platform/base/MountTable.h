#pragma once
// The "drives" of this system: the root of the file system and the mounted volumes a user
// browses, read from the kernel's mount table.
#include <QString>
#include <QStringList>

// "/" first, then the mount points of the table, sorted, each once: directories only (a file
// mounted over a file is left out), and none of the kernel's pseudo file systems (proc, sysfs,
// cgroup, devpts, ...) nor anything below /proc, /sys, /dev or /run (but /run/media, where
// removable volumes are mounted). A table that cannot be read gives "/" alone.
QStringList MountedVolumes(const QString& mountTable = QStringLiteral("/proc/self/mounts"));

// The volume of volumes that holds path (an absolute, clean path): the longest mount point
// that is path or one of its ancestors; "/" when there is none.
QString VolumeOf(const QStringList& volumes, const QString& path);
