#pragma once
// Compressed bodies for the tests, made with zlib: the three forms a server may send.
#include <QByteArray>

namespace Compression {

QByteArray Gzip(const QByteArray& data);
QByteArray Zlib(const QByteArray& data);       // "deflate" as the standard means it
QByteArray RawDeflate(const QByteArray& data); // "deflate" as some servers send it

} // namespace Compression
