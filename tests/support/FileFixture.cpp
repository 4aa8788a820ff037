/*
 * Writes bytes to a file, stopping the process with qFatal when it cannot open or fully write it.
 */
#include "FileFixture.h"

#include <QFile>

namespace FileFixture {

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace FileFixture
