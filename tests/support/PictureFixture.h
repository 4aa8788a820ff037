#pragma once
// Picture files for tests: encoded pictures of a given size and a few broken ones.
#include <QByteArray>
#include <QRgb>

namespace PictureFixture {

// A 1 x 1 GIF: a picture that Qt itself could read, so only its extension can refuse it.
extern const QByteArray OnePixelGif;

// A picture of one colour, encoded in the given format ("jpg", "bmp", "png", ...).
QByteArray Encoded(int width, int height, const char* format, QRgb colour = qRgb(200, 40, 40));

// A picture of smooth colour waves, different at every pixel, encoded in the given format; the
// phase tells two such pictures apart.
QByteArray Waves(int width, int height, const char* format, int phase = 0);

// A JPEG without its quantisation tables: its header reads, its picture does not decode.
QByteArray WithoutQuantTables(const QByteArray& jpeg);

// A progressive JPEG of a picture with some detail in it (libjpeg's progression: 10 scans).
QByteArray ProgressiveJpeg(int width, int height);

// The JPEG with its smallest scan repeated times more before its end, as a crafted file that
// makes the decoder pass over the picture again and again.
QByteArray WithRepeatedScan(const QByteArray& jpeg, int times);

} // namespace PictureFixture
