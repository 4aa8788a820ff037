/*
 * Builds image bytes in memory with Qt's writers and edits JPEG marker segments directly. Waves,
 * Encoded and ProgressiveJpeg encode generated pictures, while WithoutQuantTables and
 * WithRepeatedScan walk the segments after the two-byte start marker, reading each big-endian
 * length, to drop or duplicate parts.
 */
#include "PictureFixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace PictureFixture {

const QByteArray OnePixelGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

namespace {

QByteArray Save(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

// Each channel swings around 128 by at most 100, so it stays within 28..228; e.g. at x=0 and phase
// 0, red is 128.
QByteArray Waves(int width, int height, const char* format, int phase)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double red = 128 + 100 * std::sin((x + phase) / 90.0);
            const double green = 128 + 100 * std::cos((y + phase) / 70.0);
            const double blue = 128 + 90 * std::sin((x + y + phase) / 120.0);
            line[x] = qRgb(int(red), int(green), int(blue));
        }
    }
    return Save(image, format, 95);
}

QByteArray Encoded(int width, int height, const char* format, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Save(image, format);
}

// A segment's length counts its own two length bytes but not the marker, so the step is length+2;
// e.g. length 0x0043 skips 69 bytes. DQT segments (0xDB) are left out, every other segment is
// copied.
QByteArray WithoutQuantTables(const QByteArray& jpeg)
{
    QByteArray out = jpeg.left(2);
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        const auto marker = quint8(jpeg[i + 1]);
        if (marker == 0xDA) { // start of scan: the rest is picture data
            out += jpeg.mid(i);
            break;
        }
        const int length = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        if (marker != 0xDB)
            out += jpeg.mid(i, length + 2);
        i += length + 2;
    }
    return out;
}

QByteArray ProgressiveJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// Walks segments up to EOI (0xD9). A scan's coded data runs until a 0xFF followed by a byte that
// is neither 0 (stuffing) nor a restart marker D0..D7. The shortest scan is then inserted as times
// copies right before EOI; with no scan nothing is inserted.
QByteArray WithRepeatedScan(const QByteArray& jpeg, int times)
{
    // Each scan runs from its marker to the next marker after its coded data.
    QByteArray smallest;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && quint8(jpeg[i + 1]) != 0xD9) {
        const int length = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        qsizetype end = i + 2 + length;
        if (quint8(jpeg[i + 1]) == 0xDA) {
            while (end + 1 < jpeg.size()
                   && !(quint8(jpeg[end]) == 0xFF && quint8(jpeg[end + 1]) != 0
                        && (quint8(jpeg[end + 1]) < 0xD0 || quint8(jpeg[end + 1]) > 0xD7)))
                ++end;
            if (smallest.isEmpty() || end - i < smallest.size())
                smallest = jpeg.mid(i, end - i);
        }
        i = end;
    }
    QByteArray out = jpeg.left(i);
    out += smallest.repeated(times);
    out += jpeg.mid(i);
    return out;
}

} // namespace PictureFixture
