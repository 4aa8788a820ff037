#pragma once
// The lines of the link and image tables, as code-page 932 bytes: "%4.4d  %-8s %-s" with the
// line number, the state word and the URL. Columns count bytes from 1, a double-byte character
// taking two: bytes 1-4 the number (five or more digits from 10000 on, which moves everything
// after it to the right), two blanks, bytes 7-14 the state word filled with blanks to 8 bytes,
// one blank, the URL from byte 16 on.
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <span>

// The state words of the codes 0 to 3: "----" (not fetched), "開始" (taken), "エラー" (failed),
// "終了" (done), in CP932.
const std::array<QByteArray, 4>& TableStatusWords();

// The line of number, state word and URL.
QByteArray FormatTableLine(int number, QByteArrayView word, QByteArrayView url);

// The state code of a line: the index of the first of words that equals bytes 7 to 14 of the
// line, trimmed; url := the line from byte 15 on, trimmed. -1 when none equals, and url keeps
// its value. A line shorter than these positions reads as far as it goes.
int ParseTableLine(QByteArrayView line, std::span<const QByteArray> words, QByteArray& url);

// The line with a new state word: its bytes 1 to 6, the word filled with blanks to 8 bytes, its
// bytes from 15 on; number and URL stay where they were.
QByteArray MarkTableLine(QByteArrayView line, QByteArrayView word);
