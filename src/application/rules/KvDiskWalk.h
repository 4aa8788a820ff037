#pragma once
// The file-system side of the disk walk, on the file system's own bytes: the root rule, the
// extension test, one directory's entries in the order the file system gives them, and a
// file's size and last-write time. No window is involved.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <ctime>
#include <dirent.h>
#include <span>

// The root of a walk from the text of the directory box: "/" and the empty text (the current
// directory) stay as they are, anything else gets "/" appended, also when it ends in "/".
QString DiskRootDir(const QString& text);

// The directory part of a search mask: the mask up to and including its last "/", empty when
// it holds none ("*.*" for the root itself).
QByteArray MaskDirectory(QByteArrayView mask);

// The extension of a file name: from its last "." to the end, empty without one.
QByteArrayView FileExtension(QByteArrayView name);

// True when the name's extension, with the ASCII letters A to Z lower-cased, equals one of the
// filters; an empty extension and an empty filter match nothing.
bool IsWantedExtension(QByteArrayView name, std::span<const QByteArray> filters);

// One open directory search. Entries come in the order the file system returns them, "." and
// ".." and hidden entries included. The search closes when the object goes, also when an
// exception passes.
class TDirectorySearch {
public:
    enum EntryKind {
        ekFile,          // anything that is not a directory (a dangling link too)
        ekDirectory,     // a directory proper
        ekDirectoryLink  // a symbolic link to a directory: never entered
    };

    // Opens the directory (the current directory when it is empty). A directory that cannot
    // be opened gives an empty search.
    explicit TDirectorySearch(const QByteArray& directory);
    ~TDirectorySearch();
    TDirectorySearch(const TDirectorySearch&) = delete;
    TDirectorySearch& operator=(const TDirectorySearch&) = delete;

    bool IsOpen() const { return FDir != nullptr; }
    // The next entry; false when there is none. The name stays valid until the next call.
    bool Next(QByteArrayView& name, EntryKind& kind);

private:
    DIR* FDir = nullptr;
};

struct TFileFacts {
    qint64 Size = 0;
    std::time_t WriteTime = 0;
};

// Opens the existing file for reading only (a FIFO does not block), takes its size and
// last-write time and closes it. A file that cannot be opened, is no regular file or cannot be
// closed raises EInOutError with the system's error number.
TFileFacts ReadFileFacts(const QByteArray& fileName);

// The local date of a point in time, as the result line shows it; a run of files of the same
// day costs one conversion to text.
QString WriteDateText(std::time_t writeTime);
