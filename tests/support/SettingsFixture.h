#pragma once
// The settings store of a test: emptied before a case, values written the way a run before
// would have left them, and read back after.
#include <QString>

namespace SettingsFixture {

// Removes the store's file, so the next window starts as on a first run.
void Reset();
// Writes one text value as a window's close would have.
void Write(const QString& section, const QString& name, const QString& value);
// The stored text, or the given default when there is none.
QString Read(const QString& section, const QString& name, const QString& defaultValue = QStringLiteral("<none>"));

} // namespace SettingsFixture
