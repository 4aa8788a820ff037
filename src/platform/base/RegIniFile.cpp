#include "RegIniFile.h"

#include "Exceptions.h"
#include "IntConv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <optional>

// The file format, UTF-8 without a byte-order mark, lines ending in LF:
//
//   [Window]
//   fmDornel.Left="-8"
//   fmDornel.URL="http://"
//
//   [Setting]
//   fmSetting.CheckBmp="1"
//
// Sections and their values stand in the order of their first write. A value is always written
// in double quotes, so that its leading and trailing blanks survive; inside the quotes a
// backslash starts an escape: \\ \" \n \r \t, and \uHHHH (four hexadecimal digits, one UTF-16
// unit) for every other control character, DEL and an unpaired surrogate. Every other character
// stands as itself, "=", "[" and ";" included. Names of values and sections are written without
// quotes and use the same escapes; a name escapes "=" as well, a section name "]", and both
// escape a blank at either end ("\u0020") and a leading "[", ";" or "#".
//
// Reading is lenient and goes line by line: blanks and tabs around a name, around "=" and around
// a header are ignored, CR before LF is dropped, a value without quotes is taken as it stands
// (blanks and tabs at its ends trimmed), and a name given twice in one section keeps its last
// value. Empty lines and lines beginning with ";" or "#" are comments. A line that is not valid
// UTF-8, has no "=", holds a bad escape, an unclosed quote or text after the closing quote, or
// stands before any section header, is passed over; after a malformed header every line up to
// the next good one is passed over too, so that no value lands in the wrong section. Such lines
// are not kept: the next write rewrites the file from the values that were read.

namespace {

struct Value {
    QString name;
    QString text;
};

struct Section {
    QString name;
    QList<Value> values;
};

enum class Field { Section, Name, Value };

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

void appendCodeUnit(QString& out, char16_t unit)
{
    out += QString::asprintf("\\u%04X", unsigned(unit));
}

QString escape(QStringView text, Field field)
{
    QString out;
    out.reserve(text.size() + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        const bool atEdge = i == 0 || i == n - 1;
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (c == u'"' && field == Field::Value) {
            out += QLatin1String("\\\"");
        } else if (c < 0x20 || c == 0x7F) {
            appendCodeUnit(out, c);
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += text.at(i);
                out += text.at(++i);
            } else {
                appendCodeUnit(out, c);
            }
        } else if (QChar::isLowSurrogate(c)) {
            appendCodeUnit(out, c);
        } else if (field != Field::Value
                   && ((c == u' ' && atEdge)
                       || (i == 0 && (c == u'[' || c == u';' || c == u'#'))
                       || (c == u'=' && field == Field::Name)
                       || (c == u']' && field == Field::Section))) {
            appendCodeUnit(out, c);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the escape that begins at text[i] (the backslash) into out; i moves past it. False for
// an escape that is not one of ours.
bool readEscape(QStringView text, qsizetype& i, QString& out)
{
    if (i + 1 >= text.size())
        return false;
    const char16_t c = text.at(i + 1).unicode();
    i += 2;
    switch (c) {
    case u'\\': out += QLatin1Char('\\'); return true;
    case u'"': out += QLatin1Char('"'); return true;
    case u'n': out += QLatin1Char('\n'); return true;
    case u'r': out += QLatin1Char('\r'); return true;
    case u't': out += QLatin1Char('\t'); return true;
    case u'u': {
        if (i + 4 > text.size())
            return false;
        char16_t unit = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = hexDigit(text.at(i + k));
            if (digit < 0)
                return false;
            unit = char16_t(unit * 16 + digit);
        }
        i += 4;
        out += QChar(unit);
        return true;
    }
    default:
        return false;
    }
}

// A name of a value or a section, without quotes.
std::optional<QString> unescapeName(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('\\')) {
            if (!readEscape(text, i, out))
                return std::nullopt;
        } else {
            out += text.at(i++);
        }
    }
    return out;
}

// A value as it follows "=": quoted with escapes, or bare.
std::optional<QString> readValue(QStringView text)
{
    text = trimBlanks(text);
    if (!text.startsWith(QLatin1Char('"')))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 1; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            if (!readEscape(text, i, out))
                return std::nullopt;
        } else if (c == QLatin1Char('"')) {
            if (!trimBlanks(text.sliced(i + 1)).isEmpty())
                return std::nullopt;
            return out;
        } else {
            out += c;
            ++i;
        }
    }
    return std::nullopt;
}

template <typename List>
auto findByName(List& list, const QString& name) -> decltype(list.data())
{
    for (auto& item : list)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

void setValue(Section& section, const QString& name, const QString& text)
{
    if (Value* value = findByName(section.values, name))
        value->text = text;
    else
        section.values.append({name, text});
}

std::optional<QString> decodeLine(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString line = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return line;
}

QList<Section> parse(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QList<Section> sections;
    qsizetype current = -1;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        QByteArrayView bytes = data.sliced(pos, end - pos);
        pos = end + 1;
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        const std::optional<QString> decoded = decodeLine(bytes);
        if (!decoded)
            continue;
        const QStringView line = trimBlanks(*decoded);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;

        if (line.startsWith(QLatin1Char('['))) {
            current = -1;
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 2)
                continue;
            const std::optional<QString> name = unescapeName(trimBlanks(line.sliced(1, line.size() - 2)));
            if (!name)
                continue;
            if (Section* section = findByName(sections, *name)) {
                current = section - sections.data();
            } else {
                sections.append({*name, {}});
                current = sections.size() - 1;
            }
            continue;
        }

        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current < 0 || equals < 0)
            continue;
        const std::optional<QString> name = unescapeName(trimBlanks(line.first(equals)));
        const std::optional<QString> text = readValue(line.sliced(equals + 1));
        if (name && text)
            setValue(sections[current], *name, *text);
    }
    return sections;
}

QByteArray serialize(const QList<Section>& sections)
{
    QString out;
    for (const Section& section : sections) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + escape(section.name, Field::Section) + QLatin1String("]\n");
        for (const Value& value : section.values)
            out += escape(value.name, Field::Name) + QLatin1String("=\"") + escape(value.text, Field::Value)
                 + QLatin1String("\"\n");
    }
    return out.toUtf8();
}

// "\SoftWare\Ulvane\Kelvra" is the file "<config>/Ulvane/Kelvra.ini": the first component
// stands for the user's configuration root, the others for directories and the file.
QString keyFileName(const QString& keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() > 1)
        parts.removeFirst();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
         + parts.join(QLatin1Char('/')) + QLatin1String(".ini");
}

} // namespace

struct TRegIniFile::Data {
    QString fileName;
    QList<Section> sections;
    bool modified = false;
    bool closed = false;

    void save() const
    {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(serialize(sections)) < 0 || !file.commit())
            throw EInOutError(QStringLiteral("設定ファイル %1 に書き込めません: %2")
                                  .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                              int(file.error()));
    }
};

TRegIniFile::TRegIniFile(const QString& keyPath) : d(new Data)
{
    d->fileName = keyFileName(keyPath);
    // A key that cannot be created reads as empty; its first write reports the failure.
    if (!QFileInfo::exists(d->fileName) && QDir().mkpath(QFileInfo(d->fileName).absolutePath())) {
        QFile created(d->fileName);
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    QFile file(d->fileName);
    if (file.open(QIODevice::ReadOnly))
        d->sections = parse(file.readAll());
}

TRegIniFile::~TRegIniFile()
{
    // A store dropped without Free() keeps what was written, as a registry key would; there is
    // no one left to tell of a failure.
    if (!d->closed && d->modified) {
        try {
            d->save();
        } catch (const Exception&) {
        }
    }
    delete d;
}

QString TRegIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    if (const Section* s = findByName(std::as_const(d->sections), section))
        if (const Value* value = findByName(s->values, ident))
            return value->text;
    return defaultValue;
}

int TRegIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    if (const Section* s = findByName(std::as_const(d->sections), section))
        if (const Value* value = findByName(s->values, ident))
            return TryStoredToInt(value->text).value_or(defaultValue);
    return defaultValue;
}

void TRegIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Section* s = findByName(d->sections, section);
    if (!s) {
        d->sections.append({section, {}});
        s = &d->sections.last();
    }
    setValue(*s, ident, value);
    d->modified = true;
}

void TRegIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TRegIniFile::Free()
{
    if (d->closed)
        return;
    d->closed = true;
    if (d->modified) {
        d->modified = false;
        d->save();
    }
}

QString TRegIniFile::FileName() const
{
    return d->fileName;
}
