/*
 * Byte-level scanning helpers for tag text: a case-insensitive split, a skip past a marker, a
 * URL's host and directory, the next tag in a page and one attribute's value in a tag. The
 * functions work on QByteArrayView slices of the caller's buffer and cut or advance the views
 * passed by reference, so no bytes are copied until GetUrlHost and GetUrlDirectory build their
 * results. SplitAt is the common step: it hands back what came before the separator and moves the
 * text past it, or hands back the whole text when the separator is absent.
 */
#include "KvTag.h"

#include <cstring>

namespace {

// Only 'A' to 'Z' change; every other byte, including those above 0x7F, is returned as it is.
constexpr char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Lets FindNoCase use the plain byte search when folding could change nothing.
bool HasAsciiLetter(QByteArrayView text)
{
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    return false;
}

// The position of the first occurrence of separator in text, the ASCII letters compared
// without regard to case; -1 when there is none.
qsizetype FindNoCase(QByteArrayView text, QByteArrayView separator)
{
    // An empty separator, or one longer than the text, never matches.
    if (separator.isEmpty() || separator.size() > text.size())
        return -1;
    // Separators such as ">", "/" or "//" have no letter, so the faster exact search gives the
    // same answer.
    if (!HasAsciiLetter(separator))
        return text.indexOf(separator);
    const char* const data = text.data();
    const char* const pattern = separator.data();
    const qsizetype length = separator.size();
    const char first = FoldAscii(pattern[0]);
    // The last start where the separator still fits: for a text of 10 bytes and a separator of 3,
    // last is 7, so data[i + k] reaches index 9 at most.
    const qsizetype last = text.size() - length;
    for (qsizetype i = 0; i <= last; ++i) {
        if (FoldAscii(data[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < length && FoldAscii(data[i + k]) == FoldAscii(pattern[k]))
            ++k;
        if (k == length)
            return i;
    }
    return -1;
}

qsizetype LastIndexOf(QByteArrayView text, char c)
{
    if (text.isEmpty())
        return -1;
    // memrchr scans from the end, so the match is the last occurrence of c.
    const void* found = memrchr(text.data(), c, size_t(text.size()));
    return found ? static_cast<const char*>(found) - text.data() : -1;
}

constexpr bool IsBlankOrControl(char c)
{
    // The cast to unsigned keeps bytes of 0x80 and above from counting as blanks; space and every
    // control byte below it are trimmed, and 0x7F is kept.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

// For text "a>b>c" and separator ">", head becomes "a" and text "b>c". With no match, head takes
// the whole text and text becomes empty, so a loop that calls this always ends.
void SplitAt(QByteArrayView separator, QByteArrayView& text, QByteArrayView& head)
{
    const qsizetype at = FindNoCase(text, separator);
    if (at < 0) {
        head = text;
        text = QByteArrayView();
        return;
    }
    head = text.first(at);
    text = text.sliced(at + separator.size());
}

// Unlike SplitAt, this match is case-sensitive; when it fails, text stays as it was.
bool SkipPast(QByteArrayView separator, QByteArrayView& text)
{
    if (separator.isEmpty())
        return false;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return false;
    text = text.sliced(at + separator.size());
    return true;
}

QByteArray GetUrlHost(QByteArrayView url)
{
    if (!url.startsWith("http"))
        return {};
    SkipPast("http://", url);
    QByteArrayView host;
    SplitAt("/", url, host);
    return host.toByteArray();
}

// For source "text<b>x<i>", the first piece is "text<b", so tag is "b" and source is left at
// "x<i>"; without any '<', tag is the last piece cut.
void GetNextTag(QByteArrayView& source, QByteArrayView& tag)
{
    QByteArrayView piece;
    SplitAt(">", source, piece);
    while (!piece.contains('<') && !source.isEmpty())
        SplitAt(">", source, piece);
    const qsizetype open = LastIndexOf(piece, '<');
    // The last '<' wins, so the piece "a<b<c" yields "c".
    if (open >= 0)
        piece = piece.sliced(open + 1);
    tag = piece;
}

QByteArray GetUrlDirectory(QByteArrayView url)
{
    QByteArrayView head;
    SplitAt("//", url, head);
    QByteArray result;
    result.reserve(head.size() + 2 + url.size());
    result.append(head).append("//");
    SplitAt("/", url, head);
    result.append(head);
    while (url.contains('/')) {
        SplitAt("/", url, head);
        result.append('/').append(head);
    }
    return result;
}

// For tag `a href="x.html" t=y` and name "href", before is "a ", the value runs from after "=" to
// the next space, and the quotes are dropped to give x.html.
bool GetAttribute(QByteArrayView name, QByteArrayView tag, QByteArrayView& value)
{
    QByteArrayView before;
    SplitAt(name, tag, before);
    // The name is taken as found only when something comes before it, so a name at the very start
    // of the tag returns false.
    if (before.isEmpty())
        return false;
    if (!SkipPast("=", tag))
        return false;
    QByteArrayView rest = TrimLeftBytes(tag);
    QByteArrayView found;
    SplitAt(" ", rest, found);
    if (found.startsWith('"'))
        found = found.size() > 2 ? found.sliced(1, found.size() - 2) : QByteArrayView();
    value = found;
    return !found.isEmpty();
}

QByteArrayView TrimBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QByteArrayView TrimLeftBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsBlankOrControl(text[begin]))
        ++begin;
    return text.sliced(begin);
}
