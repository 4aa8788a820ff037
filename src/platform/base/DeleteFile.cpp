#include "DeleteFile.h"

#include <QByteArrayList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open directory (or none, the current one) that closes itself.
class TDirectory {
public:
    TDirectory() = default;
    TDirectory(const TDirectory&) = delete;
    TDirectory& operator=(const TDirectory&) = delete;
    ~TDirectory() { Close(); }

    int Fd() const { return FFd; }
    void Take(int fd)
    {
        Close();
        FFd = fd;
    }

private:
    void Close()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    int FFd = AT_FDCWD;
};

// Opens only what names a location (no permission to read it is needed): the root as named,
// links followed; 0 or the errno.
int OpenRoot(const QByteArray& root, TDirectory& directory)
{
    if (root.isEmpty())
        return 0;
    const int fd = ::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    directory.Take(fd);
    return 0;
}

// Enters the directory name of directory without following a link; 0 or the errno.
int Enter(TDirectory& directory, const QByteArray& name)
{
    const int fd = ::openat(directory.Fd(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat facts {};
    int error = 0;
    if (::fstat(fd, &facts) != 0)
        error = errno;
    else if (S_ISLNK(facts.st_mode))
        error = ELOOP;
    else if (!S_ISDIR(facts.st_mode))
        error = ENOTDIR;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    directory.Take(fd);
    return 0;
}

} // namespace

int DeleteListedFile(const QByteArray& path, qsizetype rootLength)
{
    TDirectory directory;
    if (const int error = OpenRoot(path.left(rootLength), directory))
        return error;
    QByteArrayList names = path.mid(rootLength).split('/');
    names.removeAll(QByteArray());
    if (names.isEmpty())
        return EINVAL;
    const QByteArray last = names.takeLast();
    for (const QByteArray& name : names) {
        if (const int error = Enter(directory, name))
            return error;
    }
    return ::unlinkat(directory.Fd(), last.constData(), 0) == 0 ? 0 : errno;
}
