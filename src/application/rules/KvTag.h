#pragma once
// The tag and URL routines: plain functions on code-page 932 bytes that keep no state and touch
// nothing but their arguments. Positions are byte positions; a search finds the first occurrence
// and pays no regard to double-byte characters. A text that a routine cuts ("in/out") is a view
// that the routine moves forward, so that cutting a page into tags copies nothing and a scan of a
// page is linear in its size. Views point into the caller's bytes, which must outlive them.
#include <QByteArray>
#include <QByteArrayView>

// Finds separator in text without regard to the case of the ASCII letters A to Z and cuts text
// there: head := the bytes before it, text := the bytes after it. When it is not found (also
// when separator or text is empty), head := the whole text and text := empty.
void SplitAt(QByteArrayView separator, QByteArrayView& text, QByteArrayView& head);

// The position of the first occurrence of needle in text, compared exactly; -1 when there is
// none (also when needle is empty).
qsizetype FindBytes(QByteArrayView text, QByteArrayView needle);

// Finds separator in text exactly; when found, text := the bytes after it and the result is
// true, else text stays as it is.
bool SkipPast(QByteArrayView separator, QByteArrayView& text);

// The host of a URL that begins with "http": the text after the first "http://" up to the next
// "/" or the end, a port included. Empty for any other URL.
QByteArray GetUrlHost(QByteArrayView url);

// Cuts the next tag off source: the text between the last "<" before the next ">" and that ">",
// without the brackets. Text between tags is passed over. When no ">" is left, the rest of the
// source comes back (after its last "<" if it holds one). Source and tag end empty together.
void GetNextTag(QByteArrayView& source, QByteArrayView& tag);

// The URL without the last "/" of its path and what follows it: what stands before the first
// "//", the "//" and the host are always kept. A URL without "//" gives itself and "//".
QByteArray GetUrlDirectory(QByteArrayView url);

// The value of the attribute name in a tag text (without brackets): found without regard to
// case anywhere after byte 1, then everything up to the next "=" is passed over, leading bytes
// of value 0x20 or less are dropped, and the value runs to the next blank. A value that begins
// with a double quote loses its first and last byte. True when the value is not empty; value
// then views into tag.
bool GetAttribute(QByteArrayView name, QByteArrayView tag, QByteArrayView& value);

// The text without its leading and trailing bytes of value 0x20 or less.
QByteArrayView TrimBytes(QByteArrayView text);
// The text without its leading bytes of value 0x20 or less.
QByteArrayView TrimLeftBytes(QByteArrayView text);
