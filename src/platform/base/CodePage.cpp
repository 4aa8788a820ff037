#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {

QString ToText(const QByteArray& bytes)
{
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

QByteArray FromText(const QString& text)
{
    QStringEncoder whole("CP932");
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError())
        return bytes;
    // Some character has no CP932 form: encode character by character, and give each one
    // that fails as its percent-encoded UTF-8.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QStringEncoder one("CP932");
        const QByteArray encoded = one.encode(character);
        if (one.hasError() || encoded.isEmpty())
            bytes += character.toUtf8().toPercentEncoding();
        else
            bytes += encoded;
        i += length;
    }
    return bytes;
}

int ByteLength(const QString& text)
{
    return int(FromText(text).size());
}

} // namespace CodePage
