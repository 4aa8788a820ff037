#pragma once
// Reads the frames of an AVI clip: the first video stream of a RIFF "AVI " file, its frames the
// "##db" and "##dc" chunks of the "movi" list (also inside "rec " lists), in a BITMAPINFOHEADER
// format of 8 bits with a palette (uncompressed or RLE8) or 24 bits uncompressed. Every size in
// the file is checked against the data, and the decoded frames are limited in total, so a
// damaged or hostile file raises instead of reading beyond the data or allocating without bound.
#include <QByteArray>
#include <QImage>
#include <QList>

struct AviClip {
    QList<QImage> Frames; // in RGB32, all of one size
    int FrameInterval = 0; // milliseconds
};

// Raises EInvalidOperation when the data holds no clip of that kind, or a damaged one.
AviClip ReadAviClip(const QByteArray& data);
