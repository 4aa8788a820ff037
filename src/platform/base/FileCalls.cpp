#include "FileCalls.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CopyContents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(from, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!WriteAll(to, buffer, read))
            return false;
    }
}

// A copy of the regular file source as the new file target (created exclusively, so an
// existing target is never touched), with the source's permissions and times. A copy that
// fails half-way is removed.
bool CopyWithoutReplacing(const QByteArray& source, const QByteArray& target)
{
    const int from = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    struct stat status {};
    if (::fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(from);
        return false;
    }
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (to < 0) {
        ::close(from);
        return false;
    }
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    bool copied = CopyContents(from, to) && ::fchmod(to, status.st_mode & 07777) == 0;
    ::futimens(to, times);
    copied = ::close(to) == 0 && copied;
    ::close(from);
    if (!copied)
        ::unlink(target.constData());
    return copied;
}

// The source's name removed once target names the file too; when it cannot be, the move did
// not happen and target goes.
bool Unlinked(const QByteArray& source, const QByteArray& target)
{
    if (::unlink(source.constData()) == 0)
        return true;
    ::unlink(target.constData());
    return false;
}

} // namespace

bool MoveFile(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if ((errno == EINVAL || errno == ENOSYS) && ::link(from.constData(), to.constData()) == 0)
        // A file system without the no-replace rename: a new link fails on an existing target.
        return Unlinked(from, to);
    return errno == EXDEV && CopyWithoutReplacing(from, to) && Unlinked(from, to);
}

bool CreateDirectory(const QString& path)
{
    return !path.isEmpty() && ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

bool OpensForReadWrite(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
