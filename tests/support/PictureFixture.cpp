#include "PictureFixture.h"

#include <QBuffer>
#include <QImage>

namespace PictureFixture {

const QByteArray OnePixelGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

QByteArray Encoded(int width, int height, const char* format, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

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

} // namespace PictureFixture
