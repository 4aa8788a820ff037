#pragma once
// The line of the result list: "%8s %8d %s", the date text and the size in bytes each
// right-aligned in at least 8 characters, then the full path. A wider date or size is not cut,
// so the path's place in the line varies: the path is kept beside the line in the list (the
// line's Data) and read back from there, never from the text.
#include <QByteArray>
#include <QDate>
#include <QMetaType>
#include <QString>

// What the list keeps beside a line: the file's path in the file system's bytes, and how many
// of its first bytes name the directory its listing started at (the disk walk's root, the save
// directory), below which the listing entered no directory through a symbolic link.
struct TResultFile {
    QByteArray Path;
    qsizetype RootLength = 0;
};
Q_DECLARE_METATYPE(TResultFile)

QString FormatResultLine(const QString& date, qint64 size, const QString& path);

// The date text of a result line: the system's short date form of the date, its day and month
// always in two digits ("5 Nov 2002" becomes "05 Nov 2002", "1/5/02" "01/05/02").
QString ResultLineDate(const QDate& date);
