/*
 * Implements the file-system side of the disk walk on raw byte names: the root and mask directory
 * strings, the extension match, a listing of one directory through the POSIX dirent calls, and a
 * file's size and write time through open and fstat. TDirectorySearch owns its DIR handle for its
 * whole life and sorts each entry into a kind, following a link only to tell whether it leads to a
 * directory. Failures while reading file facts become EInOutError carrying the errno value, and
 * WriteDateText keeps the last day's text in static variables.
 */
#include "KvDiskWalk.h"

#include "Exceptions.h"
#include "KvResultLine.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString DiskRootDir(const QString& text)
{
    if (text.isEmpty() || text == u'/')
        return text;
    return text + u'/';
}

QByteArray MaskDirectory(QByteArrayView mask)
{
    return mask.first(mask.lastIndexOf('/') + 1).toByteArray();
}

QByteArrayView FileExtension(QByteArrayView name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // The dot is kept, so "archive.tar.gz" gives ".gz" and filters must include their leading dot.
    return dot < 0 ? QByteArrayView() : name.sliced(dot);
}

bool IsWantedExtension(QByteArrayView name, std::span<const QByteArray> filters)
{
    const QByteArrayView extension = FileExtension(name);
    if (extension.isEmpty())
        return false;
    for (const QByteArray& filter : filters) {
        // An extension is never empty here, so an empty filter always fails this length test.
        if (filter.size() != extension.size())
            continue;
        qsizetype i = 0;
        while (i < extension.size()) {
            char c = extension[i];
            // Only the extension is lower-cased, so ".JPG" matches the filter ".jpg" but never a
            // filter written ".JPG".
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != filter[i])
                break;
            ++i;
        }
        if (i == extension.size())
            return true;
    }
    return false;
}

TDirectorySearch::TDirectorySearch(const QByteArray& directory)
    : FDir(opendir(directory.isEmpty() ? "." : directory.constData()))
{
}

TDirectorySearch::~TDirectorySearch()
{
    if (FDir)
        closedir(FDir);
}

bool TDirectorySearch::Next(QByteArrayView& name, EntryKind& kind)
{
    if (!FDir)
        return false;
    const dirent* entry = readdir(FDir);
    // readdir returns null both at the end and on a read error, and either one ends the search.
    if (!entry)
        return false;
    name = QByteArrayView(entry->d_name);
    unsigned char type = entry->d_type;
    struct stat facts;
    if (type == DT_UNKNOWN) {
        // File systems that give no type in the entry: ask without following a link.
        type = DT_REG;
        if (fstatat(dirfd(FDir), entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(facts.st_mode) ? DT_DIR : S_ISLNK(facts.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_DIR)
        kind = ekDirectory;
    else if (type == DT_LNK && fstatat(dirfd(FDir), entry->d_name, &facts, 0) == 0 && S_ISDIR(facts.st_mode))
        kind = ekDirectoryLink;
    else
        kind = ekFile;
    return true;
}

namespace {

[[noreturn]] void RaiseFileError(const char* text, const QByteArray& fileName, int error)
{
    // %1 is the name decoded from the file system's bytes, %2 the system's text for the error
    // number.
    throw EInOutError(QString::fromUtf8(text).arg(QFile::decodeName(fileName), qt_error_string(error)), error);
}

} // namespace

TFileFacts ReadFileFacts(const QByteArray& fileName)
{
    // O_CLOEXEC keeps the descriptor from passing to any child process started while it is open.
    const int file = open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        RaiseFileError("ﾌｧｲﾙ %1 は開けません (%2)", fileName, errno);
    struct stat facts;
    // The error is saved before close runs, so close cannot overwrite the errno being reported.
    int error = 0;
    if (fstat(file, &facts) != 0)
        error = errno;
    else if (!S_ISREG(facts.st_mode))
        error = EINVAL;  // a FIFO, socket or device has no size to read
    if (error != 0) {
        // Closed before the raise, so the descriptor is not left open when the exception passes.
        close(file);
        RaiseFileError("ﾌｧｲﾙ %1 のサイズを読めません (%2)", fileName, error);
    }
    if (close(file) != 0)
        RaiseFileError("ﾌｧｲﾙ %1 を閉じられません (%2)", fileName, errno);
    return {qint64(facts.st_size), facts.st_mtime};
}

QString WriteDateText(std::time_t writeTime)
{
    // The cache is keyed by day of the year together with the year: for two files written at 09:00
    // and 23:00 on the same local day, the second returns the saved text without calling
    // ResultLineDate.
    static int cachedDay = -1;
    static int cachedYear = 0;
    static QString cachedText;
    std::tm local{};
    localtime_r(&writeTime, &local);
    if (local.tm_yday != cachedDay || local.tm_year != cachedYear) {
        // tm_year counts years from 1900 and tm_mon starts at 0, hence the two corrections.
        cachedText = ResultLineDate(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
        cachedDay = local.tm_yday;
        cachedYear = local.tm_year;
    }
    return cachedText;
}
