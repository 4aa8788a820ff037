/*
 * Builds, reads and re-marks table lines in fixed byte columns: FormatTableLine writes a line,
 * ParseTableLine reads its state word and URL back, and MarkTableLine swaps the word while keeping
 * the number and URL bytes.
 */
#include "KvTableLine.h"

#include "KvTag.h"

#include <algorithm>
#include <charconv>

namespace {

// Width in bytes of the state-word column, to which shorter words are filled with blanks.
constexpr qsizetype WordWidth = 8;

// The bytes of line from the 1-based position from, at most count of them; what the line has.
QByteArrayView Bytes(QByteArrayView line, qsizetype from, qsizetype count = -1)
{
    // from is 1-based; a start at or past the line's end gives an empty view instead of an
    // out-of-range slice, and a negative count means the rest of the line.
    const qsizetype start = from - 1;
    if (start >= line.size())
        return {};
    const qsizetype available = line.size() - start;
    return line.sliced(start, count < 0 || count > available ? available : count);
}

void AppendFilledWord(QByteArray& line, QByteArrayView word)
{
    line.append(word);
    // A word longer than WordWidth is appended whole, not cut, so what follows moves right.
    if (word.size() < WordWidth)
        line.append(WordWidth - word.size(), ' ');
}

} // namespace

const std::array<QByteArray, 4>& TableStatusWords()
{
    static const std::array<QByteArray, 4> words{
        QByteArray("----"),
        QByteArray("\x8a\x4a\x8e\x6e"),
        QByteArray("\x83\x47\x83\x89\x81\x5b"),
        QByteArray("\x8f\x49\x97\xb9"),
    };
    return words;
}

QByteArray FormatTableLine(int number, QByteArrayView word, QByteArrayView url)
{
    const qint64 value = number;
    char buffer[24];
    // The magnitude is taken in 64 bits so that the smallest int negates without overflow; the
    // sign is written on its own.
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value).ptr;
    const qsizetype digits = end - buffer;
    // Zeros pad the digits to four: 7 gives 0007, -5 gives -0005, 12345 gets none.
    const qsizetype zeros = digits < 4 ? 4 - digits : 0;
    const qsizetype blanks = word.size() < WordWidth ? WordWidth - word.size() : 0;
    // Written into a line of its final size: this runs for every URL a page scan adds.
    QByteArray line(qsizetype(value < 0) + zeros + digits + 2 + word.size() + blanks + 1 + url.size(), Qt::Uninitialized);
    char* out = line.data();
    if (value < 0)
        *out++ = '-';
    out = std::fill_n(out, zeros, '0');
    out = std::copy(static_cast<const char*>(buffer), end, out);
    out = std::fill_n(out, 2, ' ');
    out = std::copy(word.begin(), word.end(), out);
    out = std::fill_n(out, blanks + 1, ' ');
    std::copy(url.begin(), url.end(), out);
    return line;
}

int ParseTableLine(QByteArrayView line, std::span<const QByteArray> words, QByteArray& url)
{
    const QByteArrayView word = TrimBytes(Bytes(line, 7, WordWidth));
    for (size_t code = 0; code < words.size(); ++code) {
        if (word == QByteArrayView(words[code])) {
            // The URL is read from byte 15, the blank before it, which the trim drops.
            url = TrimBytes(Bytes(line, 15)).toByteArray();
            return int(code);
        }
    }
    return -1;
}

QByteArray MarkTableLine(QByteArrayView line, QByteArrayView word)
{
    QByteArray marked;
    marked.reserve(line.size() + WordWidth);
    // Bytes 1 to 6 keep the number and its two blanks; the copy later resumes at byte 15, keeping
    // the single blank before the URL.
    marked.append(Bytes(line, 1, 6));
    AppendFilledWord(marked, word);
    marked.append(Bytes(line, 15));
    return marked;
}
