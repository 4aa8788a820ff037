/*
 * Provides the byte-level search and cutting routines that the page scan and URL code build on: an
 * exact and an ASCII-case-blind search, view-advancing splits, tag and attribute extraction, and
 * URL host and directory. GetNextTag and GetAttribute sit on SplitAt, which uses the case-blind
 * search; SkipPast and the URL routines use the exact one.
 */
#include "KvTag.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char FoldAscii(char c)
{
    // Only A to Z fold; bytes of 0x80 and up, CP932 lead bytes among them, pass unchanged.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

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
    if (separator.isEmpty() || separator.size() > text.size())
        return -1;
    // A separator without letters needs no folding, so the exact search serves, as for ">", "/"
    // and " ".
    if (!HasAsciiLetter(separator))
        return FindBytes(text, separator);
    const char* const data = text.data();
    const char* const pattern = separator.data();
    const qsizetype length = separator.size();
    // The folded first byte filters the candidates; the rest is compared only where it matches.
    const char first = FoldAscii(pattern[0]);
    // The last start that still leaves room for the whole separator.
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
    // memrchr scans backwards, giving the last occurrence.
    const void* found = memrchr(text.data(), c, size_t(text.size()));
    return found ? static_cast<const char*>(found) - text.data() : -1;
}

constexpr bool IsBlankOrControl(char c)
{
    // Compared as unsigned so that bytes of 0x80 and up are not taken as blanks where char is
    // signed.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

qsizetype FindBytes(QByteArrayView text, QByteArrayView needle)
{
    const qsizetype length = needle.size();
    if (length == 0 || length > text.size())
        return -1;
    // One byte, as the scan looks for over the whole page, is found with memchr; the longer
    // needles are looked for in URLs only, short texts where a loop is faster than a call per
    // candidate.
    const char* const data = text.data();
    if (length == 1) {
        const void* found = memchr(data, needle[0], size_t(text.size()));
        return found ? static_cast<const char*>(found) - data : -1;
    }
    const char* const end = data + text.size() - length + 1;  // past the last place it can start
    // std::find jumps from one candidate start with the needle's first byte to the next; the rest
    // is compared byte by byte.
    for (const char* at = std::find(data, end, needle[0]); at != end; at = std::find(at + 1, end, needle[0])) {
        qsizetype k = 1;
        while (k < length && at[k] == needle[k])
            ++k;
        if (k == length)
            return at - data;
    }
    return -1;
}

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

bool SkipPast(QByteArrayView separator, QByteArrayView& text)
{
    if (separator.isEmpty())
        return false;
    const qsizetype at = FindBytes(text, separator);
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

void GetNextTag(QByteArrayView& source, QByteArrayView& tag)
{
    QByteArrayView piece;
    SplitAt(">", source, piece);
    // Pieces without "<" are text between tags; for source "a>b<i x>c" the first piece "a" is
    // passed over and the second "b<i x" kept.
    while (!piece.contains('<') && !source.isEmpty())
        SplitAt(">", source, piece);
    // Only the last "<" counts, so "a<b<img" gives the tag "img".
    const qsizetype open = LastIndexOf(piece, '<');
    if (open >= 0)
        piece = piece.sliced(open + 1);
    tag = piece;
}

QByteArray GetUrlDirectory(QByteArrayView url)
{
    // The pieces of the text after the "//", cut at each "/" and put back together but the
    // last, are the text up to the last "/" after the "//".
    const qsizetype authority = FindBytes(url, "//");
    if (authority < 0) {
        QByteArray result;
        result.reserve(url.size() + 2);
        return result.append(url).append("//");
    }
    const qsizetype lastSlash = LastIndexOf(url, '/');
    return (lastSlash >= authority + 2 ? url.first(lastSlash) : url).toByteArray();
}

bool GetAttribute(QByteArrayView name, QByteArrayView tag, QByteArrayView& value)
{
    QByteArrayView before;
    // A missing name makes before the whole tag and tag empty, so the "=" search below fails; a
    // name at byte 0 leaves before empty.
    SplitAt(name, tag, before);
    if (before.isEmpty())
        return false;
    if (!SkipPast("=", tag))
        return false;
    QByteArrayView rest = TrimLeftBytes(tag);
    QByteArrayView found;
    // For src = "a.jpg" alt=x the rest after "=" trims to "a.jpg" alt=x, and the cut at the blank
    // leaves "a.jpg" in quotes.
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
    // end never passes begin, so an all-blank text gives an empty view.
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
