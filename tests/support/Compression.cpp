/*
 * Builds test bodies in one deflate call at best compression: the window bits pick the wrapper, 31
 * for gzip, 15 for zlib and -15 for raw deflate, and any failure returns an empty array.
 */
#include "Compression.h"

#include <zlib.h>

namespace {

QByteArray Deflate(const QByteArray& data, int windowBits)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound plus slack holds the whole compressed stream, so Z_FINISH can complete in this
    // single call.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.truncate(result == Z_STREAM_END ? qsizetype(z.total_out) : 0);
    deflateEnd(&z);
    return out;
}

} // namespace

namespace Compression {

QByteArray Gzip(const QByteArray& data)
{
    return Deflate(data, 15 + 16);
}

QByteArray Zlib(const QByteArray& data)
{
    return Deflate(data, 15);
}

QByteArray RawDeflate(const QByteArray& data)
{
    return Deflate(data, -15);
}

} // namespace Compression
