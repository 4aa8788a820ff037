/*
 * Reads and writes single lines of the settings file. DecodeLine turns a line's bytes into text,
 * ParseLine sorts it into header, value or other and reads names and values through Unescape and
 * ReadValue, and HeaderLine, ValueLine and ReplaceValue write text back through Escape. The
 * escapes Escape writes are the ones ReadEscape reads. ReplaceValue needs the Line that ParseLine
 * gave for the same text, since it reuses its ValueBegin and ValueEnd offsets.
 */
#include "IniFormat.h"

#include "CodePage.h"

#include <QStringDecoder>

namespace IniFormat {

namespace {

// Which part of a line a text is escaped for: Escape protects "=" only in a value name, "]" only
// in a section name, and the quote only in a value.
enum class Field { Section, Name, Value };

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsCommentMark(QChar c)
{
    return c == u';' || c == u'#';
}

// Only spaces and tabs count as blanks; any other whitespace stays part of the text.
QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

// Nothing but blanks, or blanks and then a comment.
bool IsEmptyOrComment(QStringView text)
{
    const QStringView rest = TrimBlanks(text);
    return rest.isEmpty() || IsCommentMark(rest.front());
}

void AppendCodeUnit(QString& out, char16_t unit)
{
    out += QString::asprintf("\\u%04X", unsigned(unit));
}

QString Escape(QStringView text, Field field)
{
    QString out;
    out.reserve(text.size() + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // The first and last character, where a blank in a name must be escaped so that TrimBlanks
        // on reading does not strip it; in a one-character text both hold.
        const bool atEdge = i == 0 || i == n - 1;
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (c == u'"' && field == Field::Value) {
            out += QLatin1String("\\\"");
        } else if (c < 0x20 || c == 0x7F) {
            AppendCodeUnit(out, c);
        } else if (QChar::isHighSurrogate(c)) {
            // A high surrogate is copied only together with the low one right after it, and i
            // skips that partner; alone it is escaped.
            if (i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += text.at(i);
                out += text.at(++i);
            } else {
                AppendCodeUnit(out, c);
            }
        } else if (QChar::isLowSurrogate(c)) {
            AppendCodeUnit(out, c);
        } else if (field != Field::Value
                   && ((c == u' ' && atEdge) || (i == 0 && (c == u'[' || c == u';' || c == u'#'))
                       || (c == u'=' && field == Field::Name) || (c == u']' && field == Field::Section))) {
            AppendCodeUnit(out, c);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the escape that begins at text[i] (a backslash) into out and moves i past it; a
// backslash that starts no escape of ours stands for itself.
void ReadEscape(QStringView text, qsizetype& i, QString& out)
{
    // c is 0 when the backslash is the last character of the text, which matches no case, so the
    // backslash is kept.
    const char16_t c = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
    switch (c) {
    case u'\\': out += u'\\'; i += 2; return;
    case u'"': out += u'"'; i += 2; return;
    case u'n': out += u'\n'; i += 2; return;
    case u'r': out += u'\r'; i += 2; return;
    case u't': out += u'\t'; i += 2; return;
    case u'u':
        if (i + 6 <= text.size()) {
            char16_t unit = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6 && ok; ++k) {
                const int digit = HexDigit(text.at(k));
                ok = digit >= 0;
                unit = char16_t(unit * 16 + digit);
            }
            if (ok) {
                out += QChar(unit);
                i += 6;
                return;
            }
        }
        break;
    default:
        break;
    }
    out += u'\\';
    ++i;
}

QString Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == u'\\')
            ReadEscape(text, i, out);
        else
            out += text.at(i++);
    }
    return out;
}

// The value that follows "=" at position begin of the line.
bool ReadValue(QStringView line, qsizetype begin, Line& parsed)
{
    qsizetype i = begin;
    while (i < line.size() && IsBlank(line.at(i)))
        ++i;
    // ValueBegin is the first non-blank after "=", the opening quote for a quoted value, so
    // ReplaceValue keeps the blanks before it.
    parsed.ValueBegin = i;
    if (i < line.size() && line.at(i) == u'"') {
        QString text;
        for (++i; i < line.size();) {
            const QChar c = line.at(i);
            if (c == u'\\') {
                ReadEscape(line, i, text);
            } else if (c == u'"') {
                // Anything but blanks or a comment after the closing quote makes the whole line
                // not understood; ParseLine then leaves it as Other.
                if (!IsEmptyOrComment(line.sliced(i + 1)))
                    return false;
                parsed.Text = std::move(text);
                // ValueEnd points just past the closing quote, so a trailing comment stays in
                // place for ReplaceValue.
                parsed.ValueEnd = i + 1;
                return true;
            } else {
                text += c;
                ++i;
            }
        }
        // An unclosed quote: the value runs to the end of the line, less its trailing blanks.
        qsizetype end = line.size();
        // end stops one past the opening quote at the lowest, so a line that ends in a lone quote
        // gives an empty text; the text gathered by the loop is dropped and the span is unescaped
        // again.
        while (end > parsed.ValueBegin + 1 && IsBlank(line.at(end - 1)))
            --end;
        parsed.Text = Unescape(line.sliced(parsed.ValueBegin + 1, end - parsed.ValueBegin - 1));
        parsed.ValueEnd = end;
        return true;
    }
    // A bare value ends where a comment begins: a comment mark first or after a blank.
    qsizetype end = i;
    // A comment mark counts only at the value's start or after a blank: in "a=x#1 ;c" the value is
    // "x#1".
    while (end < line.size() && !(IsCommentMark(line.at(end)) && (end == i || IsBlank(line.at(end - 1)))))
        ++end;
    while (end > i && IsBlank(line.at(end - 1)))
        --end;
    // A bare value is taken as it stands: its backslashes are not read as escapes.
    parsed.Text = line.sliced(i, end - i).toString();
    parsed.ValueEnd = end;
    return true;
}

// Whether the bytes are made of CP932 characters: single bytes 0x00-0x7F and 0xA1-0xDF, and
// pairs of a lead byte and a trail byte (0x40-0x7E, 0x80-0xFC).
bool IsCodePage932(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            continue;
        // A byte that is neither a single byte nor a lead byte, or a lead byte at the very end,
        // fails the whole line; the ++i moves onto the trail byte.
        if (!CodePage::IsLeadByte(b) || ++i == bytes.size())
            return false;
        const auto trail = uchar(bytes[i]);
        // The trail byte must lie in 0x40-0xFC without 0x7F, and the loop's own ++i then steps
        // past it.
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
    }
    return true;
}

} // namespace

QString DecodeLine(QByteArrayView bytes, bool& codePage)
{
    // Made once: a file may hold a great many lines.
    thread_local QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // resetState clears the error flag of the line before, so hasError speaks of this line alone.
    utf8.resetState();
    QString text = utf8.decode(bytes);
    // UTF-8 wins whenever CP932 is not allowed, the bytes decode as UTF-8, or they are not
    // well-formed CP932; codePage is cleared in each of those cases.
    if (!codePage || !utf8.hasError() || !IsCodePage932(bytes)) {
        codePage = false;
        return text;
    }
    // A decoder of its own for each such line: the code-page decoder, once used, reports
    // errors in good text, whatever its state is reset to.
    QStringDecoder cp932("CP932", QStringDecoder::Flag::Stateless);
    QString pasted = cp932.decode(bytes);
    // A decoder the platform lacks (isValid false) or one that still reports an error leaves the
    // UTF-8 reading with its U+FFFD marks.
    codePage = cp932.isValid() && !cp932.hasError();
    return codePage ? pasted : text;
}

Line ParseLine(QStringView text)
{
    Line parsed;
    const QStringView line = TrimBlanks(text);
    // A line whose first non-blank is ";" or "#" is a comment even when it holds "=".
    if (line.isEmpty() || IsCommentMark(line.front()))
        return parsed;
    if (line.front() == u'[') {
        parsed.Type = Line::BadHeader;
        // The first "]" closes the header, so in "[a]b]" the rest "b]" is no comment and the line
        // stays a BadHeader.
        const qsizetype close = line.indexOf(u']');
        if (close < 0 || !IsEmptyOrComment(line.sliced(close + 1)))
            return parsed;
        parsed.Type = Line::Header;
        parsed.Name = Unescape(TrimBlanks(line.sliced(1, close - 1)));
        return parsed;
    }
    // The offsets are taken in the untrimmed text, so ValueBegin and ValueEnd index the line as
    // given, as ReplaceValue needs.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0 || !ReadValue(text, equals + 1, parsed))
        return parsed;
    parsed.Type = Line::Value;
    parsed.Name = Unescape(TrimBlanks(text.first(equals)));
    return parsed;
}

QString HeaderLine(QStringView name)
{
    return u'[' + Escape(name, Field::Section) + u']';
}

QString ValueLine(QStringView name, QStringView text)
{
    return Escape(name, Field::Name) + QLatin1String("=\"") + Escape(text, Field::Value) + u'"';
}

QString ReplaceValue(QStringView line, const Line& parsed, QStringView text)
{
    QString out = line.first(parsed.ValueBegin).toString();
    // The value is always rewritten quoted: for the line "  a = x ;c" and text "y", ValueBegin is
    // 6 and ValueEnd 7, giving "  a = "y" ;c".
    out += u'"' + Escape(text, Field::Value) + u'"';
    out += line.sliced(parsed.ValueEnd);
    return out;
}

} // namespace IniFormat
