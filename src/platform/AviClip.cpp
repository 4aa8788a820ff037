/*
 * Parses an AVI file held in memory into decoded RGB32 frames and a frame interval. ReadAviClip
 * walks the RIFF chunks with ForEachChunk over bounds-checked Spans, takes the timing and
 * BITMAPINFOHEADER format of the first video stream from "hdrl" and keeps the first "movi" list.
 * CollectFrames then picks that stream's frame chunks, and each becomes a QImage through ToImage,
 * by way of DecodeRle8 for RLE8 data. Any failed check throws through Invalid, so no partial clip
 * is ever returned.
 */
#include "AviClip.h"

#include "Exceptions.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MaxSide = 4096;
// Decoded frames may hold this many pixels in all (64 MB in RGB32).
constexpr qint64 MaxTotalPixels = 16 * 1024 * 1024;
// Bounds the count of frame chunks while they are collected, before the pixel limit is applied to
// them.
constexpr qsizetype MaxFrames = 10000;
constexpr int DefaultInterval = 100;

// Every parse failure leaves here as an EInvalidOperation carrying the reason.
[[noreturn]] void Invalid(const QString& reason)
{
    throw EInvalidOperation(QStringLiteral("AVI を開けません: %1").arg(reason));
}

// The four characters read as a little-endian word, so it compares equal to U32 read at a chunk id
// in the file.
quint32 FourCC(const char (&id)[5])
{
    return qFromLittleEndian<quint32>(id);
}

// A view of bytes inside the file; every read is checked against its end.
struct Span {
    const uchar* data = nullptr;
    qsizetype size = 0;

    quint16 U16(qsizetype at) const
    {
        // A read that would pass the end of the span throws rather than touching memory outside
        // the data.
        if (at < 0 || at + 2 > size)
            Invalid(QStringLiteral("ヘッダーが短すぎます"));
        return qFromLittleEndian<quint16>(data + at);
    }
    quint32 U32(qsizetype at) const
    {
        if (at < 0 || at + 4 > size)
            Invalid(QStringLiteral("ヘッダーが短すぎます"));
        return qFromLittleEndian<quint32>(data + at);
    }
    qint32 I32(qsizetype at) const { return qint32(U32(at)); }
    // Sub checks no bounds: each caller has already checked that at and length lie inside this
    // span.
    Span Sub(qsizetype at, qsizetype length) const { return {data + at, length}; }
};

struct Chunk {
    quint32 id;
    Span body;
};

// Calls visit for each chunk of a list body, each checked to lie inside it. A pad byte missing
// after the last chunk is tolerated; anything else that does not fit is a damaged file.
template <typename Visit> void ForEachChunk(const Span& list, Visit visit)
{
    qsizetype at = 0;
    while (at < list.size) {
        // A chunk header is eight bytes, id then size; fewer left than that means the data were
        // cut off.
        if (list.size - at < 8)
            Invalid(QStringLiteral("チャンクが途中で切れています"));
        const quint32 id = list.U32(at);
        const quint32 size = list.U32(at + 4);
        // Compared in 64 bits so a size near 4 GB cannot wrap around; the body must fit in what
        // remains after the header.
        if (size > quint64(list.size - at - 8))
            Invalid(QStringLiteral("チャンクが途中で切れています"));
        visit(Chunk{id, list.Sub(at + 8, size)});
        // An odd-sized body is followed by one pad byte. Example: in a list of 13 bytes, a chunk
        // of size 5 moves at to 14, past the end, which just ends the loop when the pad is
        // missing.
        at += 8 + qsizetype(size) + (size & 1);
    }
}

bool IsList(const Chunk& chunk, quint32 type)
{
    // The size check keeps a LIST too short to hold its type from throwing; it is then simply not
    // this kind of list.
    return chunk.id == FourCC("LIST") && chunk.body.size >= 4 && chunk.body.U32(0) == type;
}

Span ListBody(const Chunk& chunk)
{
    // The list's contents follow its four-byte type, which IsList has already checked is there.
    return chunk.body.Sub(4, chunk.body.size - 4);
}

struct VideoFormat {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bits = 0;
    bool rle = false;
    QList<QRgb> palette;
};

VideoFormat ReadFormat(const Span& strf)
{
    // The header starts with its own size: at least the 40 bytes read here, and within the strf
    // chunk, since the palette follows it.
    const quint32 headerSize = strf.U32(0);
    if (headerSize < 40 || headerSize > quint64(strf.size))
        Invalid(QStringLiteral("画像の形式が読めません"));
    VideoFormat format;
    const qint32 width = strf.I32(4);
    const qint32 height = strf.I32(8);
    // Offsets 4, 8, 14 and 16 hold the width, height, bit count and compression of the
    // BITMAPINFOHEADER.
    format.bits = strf.U16(14);
    const quint32 compression = strf.U32(16);
    // A negative height marks rows stored top-down; both signs are bounded by MaxSide and the
    // magnitude is the height.
    if (width < 1 || width > MaxSide || height == 0 || height < -MaxSide || height > MaxSide)
        Invalid(QStringLiteral("画像の大きさが不正です"));
    format.width = width;
    format.height = std::abs(height);
    format.bottomUp = height > 0;
    // Compression 0 is uncompressed and 1 is RLE8; only these two are taken for 8 bits.
    if (format.bits == 8 && (compression == 0 || compression == 1)) {
        format.rle = compression == 1;
        const quint32 used = strf.U32(32);
        // A used-colour count of zero at offset 32 means the full 256 entries.
        const quint32 entries = used == 0 ? 256 : used;
        if (entries > 256 || headerSize + quint64(entries) * 4 > quint64(strf.size))
            Invalid(QStringLiteral("パレットが不正です"));
        for (quint32 i = 0; i < entries; ++i) {
            // The palette starts right after the header; each entry is stored blue, green, red,
            // reserved, so the little-endian word holds red in bits 16 to 23.
            const quint32 bgr = strf.U32(headerSize + i * 4);
            format.palette.append(qRgb((bgr >> 16) & 0xff, (bgr >> 8) & 0xff, bgr & 0xff));
        }
        // Padding to 256 entries lets any byte value serve as an index in ToImage, the unused ones
        // showing black.
        format.palette.resize(256, qRgb(0, 0, 0));
    } else if (format.bits == 24 && compression == 0) {
        format.rle = false;
    } else {
        Invalid(QStringLiteral("圧縮形式 %1 / %2 ビットは再生できません").arg(compression).arg(format.bits));
    }
    return format;
}

// Decodes one RLE8 frame into the index buffer, which keeps the pixels that the frame skips
// (delta frames). Codes that would write outside the frame are clipped.
void DecodeRle8(const Span& data, const VideoFormat& format, QByteArray& indices)
{
    const int w = format.width, h = format.height;
    // The caller sizes indices to width times height, one byte per pixel with no row padding.
    uchar* out = reinterpret_cast<uchar*>(indices.data());
    // Positions are 64-bit so deltas summed from the data cannot overflow; put drops pixels
    // outside the frame but still advances x.
    qint64 x = 0, y = 0;
    auto put = [&](uchar value) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            out[y * w + x] = value;
        ++x;
    };
    qsizetype at = 0;
    while (at + 2 <= data.size) {
        // A nonzero first byte is a run of count copies of value; a zero first byte is an escape
        // chosen by the second.
        const uchar count = data.data[at], value = data.data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value);
            continue;
        }
        // Escape 0 ends the line, 1 ends the frame, 2 moves right and down by the next two bytes,
        // and 3 to 255 introduce that many literal indices.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > data.size)
                Invalid(QStringLiteral("RLE データが途中で切れています"));
            x += data.data[at];
            y += data.data[at + 1];
            at += 2;
        } else {
            if (at + value > data.size)
                Invalid(QStringLiteral("RLE データが途中で切れています"));
            for (int i = 0; i < value; ++i)
                put(data.data[at + i]);
            // Literal runs are padded to an even length; at may then land one past the end, which
            // only ends the loop.
            at += value + (value & 1);
        }
    }
}

QImage ToImage(const VideoFormat& format, const uchar* rows, qsizetype stride)
{
    QImage image(format.width, format.height, QImage::Format_RGB32);
    for (int line = 0; line < format.height; ++line) {
        const uchar* src = rows + qsizetype(format.bottomUp ? format.height - 1 - line : line) * stride;
        QRgb* dst = reinterpret_cast<QRgb*>(image.scanLine(line));
        // 8-bit pixels index the palette; 24-bit pixels are stored blue, green, red.
        if (format.bits == 8)
            for (int x = 0; x < format.width; ++x)
                dst[x] = format.palette[src[x]];
        else
            for (int x = 0; x < format.width; ++x)
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
    }
    return image;
}

// Frame chunks of the video stream in a "movi" list and in its "rec " lists (which do not nest).
void CollectFrames(const Span& movi, quint16 prefix, QList<Span>& frames, bool inRecord = false)
{
    // A frame chunk id is two stream digits then "db" or "dc"; in the little-endian word the
    // digits form the low 16 bits, compared with prefix, and the letters the high 16 bits.
    // Example: stream 0 frames are "00db" or "00dc".
    ForEachChunk(movi, [&](const Chunk& chunk) {
        // inRecord stops a second level of recursion, so a "rec " list inside another is not
        // searched.
        if (IsList(chunk, FourCC("rec ")) && !inRecord) {
            CollectFrames(ListBody(chunk), prefix, frames, true);
        } else if ((chunk.id & 0xffff) == prefix &&
                   ((chunk.id >> 16) == (FourCC("00db") >> 16) || (chunk.id >> 16) == (FourCC("00dc") >> 16))) {
            // Checked before appending, across all "rec " lists too, since frames is shared by the
            // recursion.
            if (frames.size() == MaxFrames)
                Invalid(QStringLiteral("アニメーションが大きすぎます"));
            frames.append(chunk.body);
        }
    });
}

int Interval(std::optional<quint32> scale, std::optional<quint32> rate, std::optional<quint32> microSeconds)
{
    double ms = 0;
    // Scale over rate is seconds per frame: scale 1 and rate 15 give 66.67 ms, rounded to 67.
    // Otherwise the main header's microseconds per frame are used, where 66667 also gives 67.
    if (scale && rate && *scale > 0 && *rate > 0)
        ms = 1000.0 * *scale / *rate;
    else if (microSeconds && *microSeconds > 0)
        ms = *microSeconds / 1000.0;
    // No usable timing in either source falls back to DefaultInterval.
    if (!(ms > 0))
        return DefaultInterval;
    // Clamped to between 10 ms and 10 s before rounding.
    return int(std::lround(std::clamp(ms, 10.0, 10000.0)));
}

} // namespace

AviClip ReadAviClip(const QByteArray& bytes)
{
    const Span file{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
    // The file starts with "RIFF", a size, and the form type "AVI ".
    if (file.size < 12 || file.U32(0) != FourCC("RIFF") || file.U32(8) != FourCC("AVI "))
        Invalid(QStringLiteral("RIFF AVI ファイルではありません"));
    const quint32 riffSize = file.U32(4);
    // The RIFF size counts from offset 8 and includes the four-byte form type, hence the body
    // Sub(12, riffSize - 4); bytes after it are ignored.
    if (riffSize < 4 || riffSize > quint64(file.size - 8))
        Invalid(QStringLiteral("ファイルが途中で切れています"));

    std::optional<quint32> microSeconds, scale, rate;
    std::optional<VideoFormat> format;
    std::optional<Span> movi;
    int videoStream = -1;
    ForEachChunk(file.Sub(12, riffSize - 4), [&](const Chunk& chunk) {
        if (IsList(chunk, FourCC("hdrl"))) {
            // Counts every "strl" list in order, so its value when the video stream is found is
            // that stream's number in the frame chunk ids.
            int stream = 0;
            ForEachChunk(ListBody(chunk), [&](const Chunk& header) {
                if (header.id == FourCC("avih")) {
                    // Offset 0 of "avih" is the microseconds per frame; a later "avih" overwrites
                    // an earlier one.
                    microSeconds = header.body.U32(0);
                } else if (IsList(header, FourCC("strl"))) {
                    std::optional<Span> strh, strf;
                    ForEachChunk(ListBody(header), [&](const Chunk& part) {
                        if (part.id == FourCC("strh"))
                            strh = part.body;
                        else if (part.id == FourCC("strf"))
                            strf = part.body;
                    });
                    // Only the first stream whose header type is "vids" is used; later ones, and a
                    // "strl" without "strh", are still counted by stream.
                    if (videoStream < 0 && strh && strh->U32(0) == FourCC("vids")) {
                        if (!strf)
                            Invalid(QStringLiteral("画像の形式がありません"));
                        videoStream = stream;
                        // Offsets 20 and 24 of the stream header are its scale and rate.
                        scale = strh->U32(20);
                        rate = strh->U32(24);
                        format = ReadFormat(*strf);
                    }
                    ++stream;
                }
            });
        } else if (IsList(chunk, FourCC("movi")) && !movi) {
            // Only the first "movi" list is kept.
            movi = ListBody(chunk);
        }
    });
    // Frame ids carry the stream number in two decimal digits, so a video stream past 99 cannot be
    // matched.
    if (!format || videoStream > 99)
        Invalid(QStringLiteral("映像がありません"));
    if (!movi)
        Invalid(QStringLiteral("フレームがありません"));

    // The stream number as two ASCII digits, read as a little-endian word to match the low half of
    // frame ids: stream 3 gives "03".
    const char digits[2] = {char('0' + videoStream / 10), char('0' + videoStream % 10)};
    QList<Span> chunks;
    CollectFrames(*movi, qFromLittleEndian<quint16>(digits), chunks);
    if (chunks.isEmpty())
        Invalid(QStringLiteral("フレームがありません"));
    const qint64 pixels = qint64(format->width) * format->height;
    // The total decoded size is bounded before any frame is made: at 320 by 240 (76800 pixels) at
    // most 218 frames pass.
    if (pixels * chunks.size() > MaxTotalPixels)
        Invalid(QStringLiteral("アニメーションが大きすぎます"));

    AviClip clip;
    clip.FrameInterval = Interval(scale, rate, microSeconds);
    // Stored rows are padded to four bytes: width 13 gives a stride of 16 at 8 bits, and 40 at 24
    // bits (39 rounded up).
    const qsizetype stride = format->bits == 8 ? (format->width + 3) & ~3 : (format->width * 3 + 3) & ~3;
    // The RLE index buffer persists across frames, so each frame overwrites only the pixels it
    // codes; it starts at index 0 everywhere and stays empty for uncompressed data.
    QByteArray indices(format->rle ? pixels : 0, '\0');
    for (const Span& chunk : chunks) {
        if (chunk.size == 0) {
            // An empty chunk repeats the frame before it; as the first one it is black.
            if (clip.Frames.isEmpty()) {
                QImage blank(format->width, format->height, QImage::Format_RGB32);
                blank.fill(Qt::black);
                clip.Frames.append(blank);
            } else {
                clip.Frames.append(clip.Frames.last());
            }
        } else if (format->rle) {
            DecodeRle8(chunk, *format, indices);
            // The index buffer has no row padding, so its stride is the width.
            clip.Frames.append(ToImage(*format, reinterpret_cast<const uchar*>(indices.constData()), format->width));
        } else {
            // An uncompressed frame must hold every padded row; extra bytes are ignored.
            if (chunk.size < stride * format->height)
                Invalid(QStringLiteral("フレームが途中で切れています"));
            clip.Frames.append(ToImage(*format, chunk.data, stride));
        }
    }
    return clip;
}
