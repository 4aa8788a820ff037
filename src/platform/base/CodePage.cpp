/*
 * Converts between CP932 bytes and QString with Qt's string converters. Decoding for display never
 * fails, and FileNameText tries CP932 only for the path parts that are not UTF-8. FromText encodes
 * in one pass and falls back to encoding character by character only when some character fails.
 */
#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {

QString ToText(const QByteArray& bytes)
{
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

QString FileNameText(QByteArrayView name)
{
    QString text = QString::fromUtf8(name);
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    text.clear();
    // The bound start <= size makes a trailing "/" yield an empty last part; "/" is written only
    // between parts.
    for (qsizetype start = 0; start <= name.size();) {
        qsizetype end = name.indexOf('/', start);
        if (end < 0)
            end = name.size();
        const QByteArrayView part = name.sliced(start, end - start);
        // The decoders are stateless and made fresh for each part, so a broken sequence in one
        // part cannot carry into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString decoded = utf8.decode(part);
        if (utf8.hasError()) {
            QStringDecoder cp932("CP932", QStringConverter::Flag::Stateless);
            const QString shiftJis = cp932.decode(part);
            // The CP932 reading replaces the UTF-8 one only when the whole part decodes without
            // error.
            if (!cp932.hasError())
                decoded = shiftJis;
        }
        text += decoded;
        if (end < name.size())
            text += u'/';
        start = end + 1;
    }
    return text;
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
        // A surrogate pair is taken as one character; a lone high surrogate at the end is taken
        // alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QStringEncoder one("CP932");
        const QByteArray encoded = one.encode(character);
        // An empty result counts as a failure, so no character is dropped silently.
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
    // The count includes percent escapes, so a character outside CP932 whose UTF-8 form is 3 bytes
    // counts 9.
    return int(FromText(text).size());
}

} // namespace CodePage
