#pragma once
// The one place where code-page 932 bytes and Unicode text meet. Network data, URLs and table
// lines stay CP932 bytes; text on screen and in the file system is QString.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace CodePage {

// CP932 bytes to text for display; bytes that do not decode show as U+FFFD.
QString ToText(const QByteArray& bytes);

// A file name or path in the file system's own bytes, as text for display only (the bytes
// stay the name): UTF-8; a part between two "/" that is not UTF-8 is read as CP932 when it is
// valid CP932 (a Shift-JIS name from an old archive), else as UTF-8 with U+FFFD for the bytes
// that do not decode.
QString FileNameText(QByteArrayView name);

// Typed text to CP932 bytes without loss: a character outside CP932 goes as the
// percent-encoded UTF-8 of it.
QByteArray FromText(const QString& text);

// The number of bytes the text takes in CP932 (a double-byte character counts two).
int ByteLength(const QString& text);

// True for a byte that starts a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace CodePage
