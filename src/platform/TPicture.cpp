#include "TPicture.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A progressive JPEG refines its picture scan by scan, and each scan costs a pass over every
// block of the picture: a file that repeats a tiny scan thousands of times holds the thread for
// a minute. Encoders write about ten scans (libjpeg's progression: 10 for colour, 6 for grey).
constexpr int MaxJpegScans = 100;

// The number of scans (start-of-scan markers) in JPEG data, counted up to limit + 1, by walking
// the markers: a segment's length is skipped, and the coded data after a scan's header up to
// the next marker (0xFF followed by anything but 0x00, a restart marker or another 0xFF).
int CountJpegScans(QByteArrayView data, int limit)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.data());
    const qsizetype size = data.size();
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return 0;
    int scans = 0;
    qsizetype i = 2;
    while (i + 1 < size) {
        if (bytes[i] != 0xFF) {
            const void* next = std::memchr(bytes + i, 0xFF, size_t(size - i));
            if (!next)
                break;
            i = static_cast<const uchar*>(next) - bytes;
            continue;
        }
        const uchar marker = bytes[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || i + 3 >= size)
            break;
        const int length = (bytes[i + 2] << 8) | bytes[i + 3];
        if (length < 2)
            break;
        if (marker == 0xDA && ++scans > limit)
            break;
        i += 2 + length;
    }
    return scans;
}

struct TDecoder {
    QByteArray Format;
    QString Refused; // the error text when the decoder refuses a file
};

// The decoder for an extension (without its dot); Format is empty when there is none.
TDecoder DecoderFor(const QByteArray& extension)
{
    const QByteArray ext = extension.toLower();
    if (ext == "bmp")
        return {"bmp", QStringLiteral("ビットマップ イメージは有効ではありません")};
    if (ext == "ico")
        return {"ico", QStringLiteral("アイコン イメージは有効ではありません")};
    if (ext == "jpg" || ext == "jpeg")
        return {"jpeg", QStringLiteral("JPEG イメージは有効ではありません")};
    return {};
}

// The text after the file name's last dot, as written; empty when the name has no dot.
QByteArray ExtensionOf(const QByteArray& fileName)
{
    const qsizetype slash = fileName.lastIndexOf('/');
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > slash ? fileName.mid(dot + 1) : QByteArray();
}

// Far above the largest real photographs; Qt's allocation limit refuses the decode of one near it.
constexpr qint64 MaxPictureFileSize = 256 * 1024 * 1024;

// At most size bytes of an open file, read into a buffer of that size: fewer when the file has
// shrunk since its size was taken, never more when it has grown. False on a read error.
bool ReadAtMost(int file, qint64 size, QByteArray& data)
{
    data.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = read(file, data.data() + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    data.resize(done);
    return true;
}

// How the reading of a picture's file ended.
enum class TFileRead { Read, Unreadable, TooLarge };

// The content of a regular file into data. TooLarge, without reading it, for a file of more
// than MaxPictureFileSize bytes; Unreadable when it cannot be opened or read.
TFileRead ReadPictureFile(const QByteArray& fileName, QByteArray& data)
{
    const int file = open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return TFileRead::Unreadable;
    struct stat facts;
    TFileRead result = TFileRead::Unreadable;
    if (fstat(file, &facts) == 0 && S_ISREG(facts.st_mode)) {
        if (facts.st_size > MaxPictureFileSize)
            result = TFileRead::TooLarge;
        else if (ReadAtMost(file, facts.st_size, data))
            result = TFileRead::Read;
    }
    close(file);
    return result;
}

// A reader bound to the one decoder: no guessing from the content, no fallback to another format.
void ForceFormat(QImageReader& reader)
{
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
}

} // namespace

struct TPicture::TGraphic {
    TDecoder Decoder;
    QByteArray Data;   // the file's bytes until the picture is decoded whole
    QImage Decoded;
    bool Refused = false;

    // One decode of the bytes with the reader prepared by prepare.
    QImage Decode(const std::function<void(QImageReader&)>& prepare) const
    {
        if (Refused)
            throw EInvalidGraphic(Decoder.Refused);
        QBuffer buffer;
        buffer.setData(Data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, Decoder.Format);
        ForceFormat(reader);
        prepare(reader);
        QImage image = reader.read();
        if (image.isNull())
            throw EInvalidGraphic(Decoder.Refused);
        return image;
    }
};

void TPicture::LoadFromFile(const QString& fileName)
{
    LoadFromFile(QFile::encodeName(fileName));
}

void TPicture::LoadFromFile(const QByteArray& fileName)
{
    const QByteArray extension = ExtensionOf(fileName);
    TDecoder decoder = DecoderFor(extension);
    if (decoder.Format.isEmpty())
        throw EInvalidGraphic::UnknownExtension(CodePage::FileNameText(extension));

    QByteArray data;
    const TFileRead read = ReadPictureFile(fileName, data);
    if (read == TFileRead::Unreadable)
        throw EFOpenError::CannotOpen(CodePage::FileNameText(fileName));
    if (read == TFileRead::TooLarge
        || (decoder.Format == "jpeg" && CountJpegScans(data, MaxJpegScans) > MaxJpegScans))
        throw EInvalidGraphic(decoder.Refused);

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, decoder.Format);
    ForceFormat(reader);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        throw EInvalidGraphic(decoder.Refused);

    auto graphic = std::make_shared<TGraphic>();
    graphic->Decoder = std::move(decoder);
    graphic->Data = std::move(data);
    FGraphic = std::move(graphic);
    FSize = size;
}

void TPicture::Clear()
{
    FGraphic.reset();
    FSize = QSize();
}

const QImage& TPicture::Image() const
{
    static const QImage none;
    if (!FGraphic)
        return none;
    TGraphic& graphic = *FGraphic;
    if (graphic.Refused)
        throw EInvalidGraphic(graphic.Decoder.Refused);
    if (graphic.Decoded.isNull()) {
        QBuffer buffer(&graphic.Data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, graphic.Decoder.Format);
        ForceFormat(reader);
        QImage image = reader.read();
        if (image.isNull()) {
            graphic.Refused = true;
            graphic.Data.clear();
            throw EInvalidGraphic(graphic.Decoder.Refused);
        }
        graphic.Decoded = std::move(image);
        graphic.Data.clear();
    }
    return graphic.Decoded;
}

QImage TPicture::ScaledImage(const QSize& size) const
{
    if (!FGraphic || size.isEmpty())
        return {};
    if (!FGraphic->Decoded.isNull())
        return FGraphic->Decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return FGraphic->Decode([&size](QImageReader& reader) { reader.setScaledSize(size); });
}

QImage TPicture::RegionImage(const QRect& rect) const
{
    const QRect part = rect & QRect(QPoint(0, 0), FSize);
    if (!FGraphic || part.isEmpty())
        return {};
    if (!FGraphic->Decoded.isNull())
        return FGraphic->Decoded.copy(part);
    return FGraphic->Decode([&part](QImageReader& reader) { reader.setClipRect(part); });
}
