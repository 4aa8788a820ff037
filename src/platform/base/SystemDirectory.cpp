/*
 * Appends the fixed subpath to the generic data location and creates the directory before
 * returning it.
 */
#include "SystemDirectory.h"

#include <QDir>
#include <QStandardPaths>

QString SystemDirectory()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Ulvane/System");
    QDir().mkpath(directory);
    return directory;
}
