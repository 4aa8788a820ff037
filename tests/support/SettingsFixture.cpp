/*
 * Each call opens its own TRegIniFile on KelvraKey: Reset deletes the file it names, Write stores
 * one string, Read returns a string or its default.
 */
#include "SettingsFixture.h"

#include "KvCommon.h"

#include <QFile>

namespace SettingsFixture {

void Reset()
{
    QFile::remove(TRegIniFile(KelvraKey).FileName());
}

void Write(const QString& section, const QString& name, const QString& value)
{
    TRegIniFile store(KelvraKey);
    store.WriteString(section, name, value);
    store.Free();
}

QString Read(const QString& section, const QString& name, const QString& defaultValue)
{
    return TRegIniFile(KelvraKey).ReadString(section, name, defaultValue);
}

} // namespace SettingsFixture
