#pragma once
// The settings store: the stand-in for a registry key of the current user with ini-file style
// access. The key "\SoftWare\Ulvane\Kelvra" lives in one human-readable text file under the
// user's XDG config directory; its subkeys are the file's sections. Names of sections and
// values are matched without regard to letter case and keep the case of their first write;
// every value is a string. The file is read at open and written atomically at Free() when a
// write changed something. Nothing is ever deleted: a rewrite keeps every line it did not
// change as it was, comments and lines it could not read included.
#include <QString>

class TRegIniFile {
public:
    // Opens the key, creating it (an empty file) when it is missing. A file that is missing
    // reads as empty; so does one that exists but cannot be read, and that one is never
    // overwritten (see Free).
    explicit TRegIniFile(const QString& keyPath);
    // A store destroyed without Free() writes what was written all the same, reporting nothing.
    ~TRegIniFile();
    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    // The stored text up to its first zero character; the default when the section or the
    // value is missing. An existing empty value reads as the empty text.
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // The stored text as an integer ("0x"/"0X" read as "$" hexadecimal); the default when the
    // value is missing or does not convert.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;

    // Create the section when it is missing, then set the value.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);

    // Closes the key: writes the file when a write changed something since the open. A file
    // that cannot be written raises EInOutError; so does, once, a file that exists but could
    // not be read at the open (later stores leave it alone without a word). The store is
    // closed all the same.
    void Free();

    // The file that holds the key.
    QString FileName() const;

private:
    struct Data;
    Data* d;
};
