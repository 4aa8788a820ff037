#include "KvResultLine.h"

#include <QLocale>

namespace {

// The date format with a one-letter day or month field widened to two digits, so that every
// date of the list takes the same width and the columns after it stay in line. Quoted text is
// kept as it is.
QString TwoDigitFields(const QString& format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        result += format.mid(i, run);
        if (!quoted && run == 1 && (c == u'd' || c == u'M'))
            result += c;
        i += run;
    }
    return result;
}

} // namespace

QString FormatResultLine(const QString& date, qint64 size, const QString& path)
{
    return date.rightJustified(8, u' ') + u' ' + QString::number(size).rightJustified(8, u' ') + u' ' + path;
}

QString ResultLineDate(const QDate& date)
{
    const QLocale locale = QLocale::system();
    return locale.toString(date, TwoDigitFields(locale.dateFormat(QLocale::ShortFormat)));
}
