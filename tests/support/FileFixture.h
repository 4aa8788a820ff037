#pragma once
// Files for tests: bytes written to a path, with the test stopped at once if they cannot be.
#include <QByteArray>
#include <QString>

namespace FileFixture {

// Writes bytes into the file at path (replacing it) and returns the path.
QString Write(const QString& path, const QByteArray& bytes);

} // namespace FileFixture
