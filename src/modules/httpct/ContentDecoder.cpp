#include "ContentDecoder.h"

#include <zlib.h>

namespace {

enum class Kind { Gzip, Deflate };

// "deflate" is meant as a zlib stream, but some servers send the bare deflate data: a zlib
// stream begins with a header whose first 16 bits are a multiple of 31 and name the method 8.
bool IsZlibHeader(uchar first, uchar second)
{
    return (first & 0x0F) == 8 && (first * 256 + second) % 31 == 0;
}

} // namespace

struct ContentDecoder::Stream {
    Kind Type = Kind::Gzip;
    z_stream Z{};
    bool Open = false;
    bool AtEnd = false;     // the current stream has ended
    bool MoreOutput = false; // the last step filled its output: the stream may hold more

    ~Stream()
    {
        if (Open)
            inflateEnd(&Z);
    }
};

ContentDecoder::ContentDecoder(QByteArrayView contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toByteArray().toLower();
    if (encoding.isEmpty() || encoding == "identity") {
        FSupported = true;
        return;
    }
    FNeeded = true;
    if (encoding == "gzip" || encoding == "x-gzip") {
        FStream = std::make_unique<Stream>();
        FStream->Type = Kind::Gzip;
    } else if (encoding == "deflate") {
        FStream = std::make_unique<Stream>();
        FStream->Type = Kind::Deflate;
    }
    FSupported = bool(FStream);
}

ContentDecoder::~ContentDecoder() = default;

void ContentDecoder::Feed(QByteArrayView bytes)
{
    if (!FStream || FFailed || bytes.isEmpty())
        return;
    if (FInputAt > 0) {
        FInput.remove(0, FInputAt);
        FInputAt = 0;
    }
    FInput.append(bytes);
}

bool ContentDecoder::Pending() const
{
    return FStream && !FFailed && (FInputAt < FInput.size() || FStream->MoreOutput);
}

QByteArray ContentDecoder::Next(qsizetype maxSize)
{
    if (!Pending() || maxSize <= 0)
        return {};
    Stream& s = *FStream;
    const qsizetype available = FInput.size() - FInputAt;
    if (!s.Open) {
        int windowBits = 15 + 16;
        if (s.Type == Kind::Deflate) {
            if (available < 2)
                return {};
            windowBits = IsZlibHeader(uchar(FInput[FInputAt]), uchar(FInput[FInputAt + 1])) ? 15 : -15;
        }
        if (inflateInit2(&s.Z, windowBits) != Z_OK) {
            FFailed = true;
            return {};
        }
        s.Open = true;
    } else if (s.AtEnd && available > 0) {
        // A gzip body may hold several members one after the other; other bytes after the
        // end of a stream are malformed.
        if (s.Type != Kind::Gzip || inflateReset(&s.Z) != Z_OK) {
            FFailed = true;
            return {};
        }
        s.AtEnd = false;
        FEnded = false;
    }

    QByteArray out(maxSize, Qt::Uninitialized);
    s.Z.next_in = reinterpret_cast<Bytef*>(FInput.data() + FInputAt);
    s.Z.avail_in = uInt(available);
    s.Z.next_out = reinterpret_cast<Bytef*>(out.data());
    s.Z.avail_out = uInt(maxSize);
    const int result = inflate(&s.Z, Z_NO_FLUSH);
    FInputAt = FInput.size() - qsizetype(s.Z.avail_in);
    out.truncate(maxSize - qsizetype(s.Z.avail_out));
    s.MoreOutput = result == Z_OK && s.Z.avail_out == 0;
    if (result == Z_STREAM_END) {
        s.AtEnd = true;
        FEnded = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
        FFailed = true;
    }
    return out;
}

bool ContentDecoder::Complete() const
{
    if (!FNeeded)
        return true;
    return FSupported && !FFailed && FEnded && !Pending();
}
