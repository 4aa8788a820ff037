#pragma once
// The lines of the settings file, one at a time: how a line reads (a section header, a value, or
// a line the store keeps without reading it) and how the store writes its own lines.
//
// Written lines:   [Section]        name="value"
// A value is always written in double quotes, so that its leading and trailing blanks survive;
// inside the quotes a backslash starts an escape: \\ \" \n \r \t, and \uHHHH (four hexadecimal
// digits, one UTF-16 unit) for every other control character, DEL and an unpaired surrogate.
// Names of values and sections are written without quotes and use the same escapes; a name
// escapes "=" as well, a section name "]", and both escape a blank at either end ("\u0020") and
// a leading "[", ";" or "#".
//
// Reading also takes the forms of a file edited by hand: blanks and tabs around names, "=" and
// headers; a comment after a header or a value (";" or "#" after a blank, or right after the
// closing quote); a value without quotes (taken as it stands up to such a comment, its blanks
// at both ends trimmed); an unclosed quote (the value runs to the end of the line); a backslash
// that starts no escape of ours (kept as it stands). Lines that are empty or begin with ";" or
// "#" are comments. A quoted value followed by anything but a comment, and a line without "=",
// are not understood.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace IniFormat {

struct Line {
    enum Kind {
        Other,     // empty, a comment, or not understood: kept as it stands
        Header,    // "[name]": Name
        BadHeader, // begins with "[" but is no header: the lines up to the next header are not read
        Value,     // "name=value": Name, Text, and where the value stands in the line
    };
    Kind Type = Other;
    QString Name;
    QString Text;
    qsizetype ValueBegin = 0;
    qsizetype ValueEnd = 0;
};

// The text of one line of the file (without its line end): UTF-8, or, when codePage allows it,
// code page 932 for a line that is no UTF-8 but valid CP932 (text pasted from another program),
// else UTF-8 with U+FFFD for the bytes that do not decode. codePage tells afterwards whether
// the line was read as CP932.
QString DecodeLine(QByteArrayView bytes, bool& codePage);

Line ParseLine(QStringView text);

QString HeaderLine(QStringView name);
QString ValueLine(QStringView name, QStringView text);
// The value line with its value replaced by text, written in quotes; what stands around the
// value (the name as written, blanks, a comment) stays.
QString ReplaceValue(QStringView line, const Line& parsed, QStringView text);

} // namespace IniFormat
