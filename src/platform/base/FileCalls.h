#pragma once
// The system's file calls an installer makes: move a file without replacing one, create one
// directory, try whether a file opens. Each answers with success or failure only; none raises.
// Paths are the file system's own (relative ones to the process's current directory).
#include <QString>

// Moves the file source to target, also to another file system (copied with its permissions
// and times, then the source removed). Never replaces a file that exists at target: it fails
// then, as it does for a missing source or a missing target directory. A failed move leaves
// the source where it was and no part of it at target.
bool MoveFile(const QString& source, const QString& target);

// Creates the directory path, one level: its parent must exist. Fails for a directory or file
// that exists, a missing parent, an empty or bad name.
bool CreateDirectory(const QString& path);

// Whether the existing file path opens for reading and writing (it is closed at once). Fails
// when it is not there, is no file, or may not be written.
bool OpensForReadWrite(const QString& path);
