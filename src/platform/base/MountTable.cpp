/*
 * Reads the kernel's mount table, picks the mount points a user browses, and maps a path to the
 * volume that holds it. MountedVolumes takes each line's second and third fields, the mount point
 * and the file-system type, undoes the table's octal escapes, filters by type and place, and
 * returns "/" followed by the rest sorted. VolumeOf picks from that list the longest mount point
 * that is the path or an ancestor, tested on whole components by IsBelow.
 */
#include "MountTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// File systems of the kernel's own that hold no user files.
const QSet<QString>& PseudoFileSystems()
{
    static const QSet<QString> types{
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("bpf"),
        QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),     QStringLiteral("configfs"),
        QStringLiteral("debugfs"),    QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("efivarfs"),   QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("mqueue"),     QStringLiteral("nsfs"),        QStringLiteral("proc"),
        QStringLiteral("pstore"),     QStringLiteral("rpc_pipefs"),  QStringLiteral("securityfs"),
        QStringLiteral("selinuxfs"),  QStringLiteral("sysfs"),       QStringLiteral("tracefs"),
    };
    return types;
}

bool IsBelow(const QString& path, const QString& dir)
{
    // Compares whole components: "/runx" is not below "/run", since the "/" appended to dir must
    // follow it.
    return path == dir || path.startsWith(dir + QLatin1Char('/'));
}

bool IsSystemPlace(const QString& path)
{
    // Everything under /run is a system place except what lies strictly below /run/media;
    // /run/media itself stays excluded.
    if (IsBelow(path, QStringLiteral("/run")))
        return !IsBelow(path, QStringLiteral("/run/media")) || path == QStringLiteral("/run/media");
    return IsBelow(path, QStringLiteral("/proc")) || IsBelow(path, QStringLiteral("/sys"))
        || IsBelow(path, QStringLiteral("/dev"));
}

// The table writes a blank, tab, newline and backslash in a path as "\" and three octal digits.
QString Unescape(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        // e.g. "/mnt/my\040disk" becomes "/mnt/my disk"; a backslash without three following
        // bytes, or one whose digits are not octal or exceed 255, is copied as it stands.
        if (c == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return QFile::decodeName(out);
}

} // namespace

QStringList MountedVolumes(const QString& mountTable)
{
    QStringList volumes{QStringLiteral("/")};
    QFile file(mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return volumes;
    // The table is a file of the kernel's whose size is not known ahead: read it whole.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QStringList found;
    for (const QByteArray& line : lines) {
        // simplified() collapses runs of blanks and drops a trailing carriage return; blanks
        // inside a path are escaped, so they do not split it.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QString path = Unescape(fields.at(1));
        const QString type = QString::fromLatin1(fields.at(2));
        // Relative entries, the root (already first), pseudo types, system places and a point
        // already taken are skipped.
        if (!path.startsWith(QLatin1Char('/')) || path == QStringLiteral("/") || PseudoFileSystems().contains(type)
            || IsSystemPlace(path) || found.contains(path))
            continue;
        // A mount point that is not a directory now, such as a file bound over a file, is left
        // out.
        if (QFileInfo(path).isDir())
            found.append(path);
    }
    found.sort();
    return volumes + found;
}

QString VolumeOf(const QStringList& volumes, const QString& path)
{
    QString best = QStringLiteral("/");
    for (const QString& volume : volumes) {
        // The longest match wins: for "/mnt/a/b" with "/mnt" and "/mnt/a" listed it is "/mnt/a";
        // "/" in the list never replaces the starting "/", as it is no longer.
        if (volume.size() > best.size() && IsBelow(path, volume))
            best = volume;
    }
    return best;
}
