#include "TPicture.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// The whole content of a regular file; false when it cannot be opened or read.
bool ReadWholeFile(const QByteArray& fileName, QByteArray& data)
{
    const int file = open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return false;
    QFile reader;
    struct stat facts;
    bool read = fstat(file, &facts) == 0 && S_ISREG(facts.st_mode) &&
                reader.open(file, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!read) {
        close(file);
        return false;
    }
    data = reader.readAll();
    return reader.error() == QFileDevice::NoError;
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
    QByteArray Data;   // the file's bytes until the picture is decoded
    QImage Decoded;
    bool Refused = false;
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
    if (!ReadWholeFile(fileName, data))
        throw EFOpenError::CannotOpen(CodePage::FileNameText(fileName));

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
