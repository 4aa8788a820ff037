#include "RegIniFile.h"

#include "Exceptions.h"
#include "IniFormat.h"
#include "IntConv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

// The file is kept line by line as it was read. A store rewrites only the lines of the values
// whose text it changed (see IniFormat::ReplaceValue), puts the values it adds after the last
// value of their section and the sections it adds at the end; every other line, a comment, a
// line it did not understand or a value it did not change, goes back byte for byte. Sections
// and values are found through an index of their names folded to one case.
//
// What the reader takes: UTF-8 with or without a byte-order mark; UTF-16 with its byte-order
// mark, or without one when the file begins with an ASCII character, written back in the same
// form; lines ending in LF or CR LF (new lines follow the first line's ending). A value line
// counts only below a good section header; the lines before the first header, and after a line
// that begins with "[" but is no header up to the next good one, are kept and not read. A name
// given twice in a section reads as its last value, and that line is the one a write replaces.
//
// A file that exists but cannot be read whole (not a regular file, no permission, an I/O error,
// UTF-16 that does not decode, larger than MaxFileSize) reads as empty and is never overwritten:
// the first store that would write it raises EInOutError saying so, the later ones write
// nothing and say nothing, until an open reads the file again.

namespace {

constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
// Lines read as CP932 in one file at most (each costs a decoder of its own, about a
// microsecond); later lines that are no UTF-8 read with U+FFFD, and are kept all the same.
constexpr int MaxCodePageLines = 10000;

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf16LEBom, Utf16BEBom };

// The store files that a store refused to overwrite, so that each refusal is said once.
QSet<QString>& RefusedFiles()
{
    static QSet<QString> files;
    return files;
}

QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

struct Value {
    QString Name;
    QString Text;
    qsizetype Line = -1; // the file line that holds the value; -1 for a value added since
    bool Changed = false;
};

struct Section {
    QString Name;
    qsizetype Anchor = -1; // the line after which values are added (the header or the last value
                           // line); -1 for a section added since
    QList<Value> Values;
    QHash<QString, qsizetype> Index;
    QList<qsizetype> Added; // the values without a line, in the order of their first write

    Value* Find(const QString& name)
    {
        const auto at = Index.constFind(Folded(name));
        return at == Index.cend() ? nullptr : &Values[*at];
    }
};

// One line of the file as offsets into the UTF-8 text of the file; Section and Value are set
// for a line that holds a value.
struct FileLine {
    qsizetype Begin = 0;
    qsizetype Length = 0; // without the line end
    bool CarriageReturn = false;
    bool Terminated = true;
    bool CodePage = false; // read as CP932
    qsizetype Section = -1;
    qsizetype Value = -1;
};

// The file's text as UTF-8, and the form it has on disk; false for UTF-16 that does not decode.
bool ToUtf8(QByteArray& data, Encoding& encoding)
{
    encoding = Encoding::Utf8;
    const auto startsWith = [&](const char* bom, qsizetype n) { return data.size() >= n && data.startsWith(QByteArrayView(bom, n)); };
    if (startsWith("\xEF\xBB\xBF", 3)) {
        encoding = Encoding::Utf8Bom;
        data.remove(0, 3);
        return true;
    }
    QStringDecoder::Encoding utf16;
    if (startsWith("\xFF\xFE", 2)) {
        encoding = Encoding::Utf16LEBom;
        utf16 = QStringDecoder::Utf16LE;
    } else if (startsWith("\xFE\xFF", 2)) {
        encoding = Encoding::Utf16BEBom;
        utf16 = QStringDecoder::Utf16BE;
    } else if (data.size() >= 2 && data.size() % 2 == 0 && data[0] != 0 && uchar(data[0]) < 0x80 && data[1] == 0) {
        encoding = Encoding::Utf16LE;
        utf16 = QStringDecoder::Utf16LE;
    } else if (data.size() >= 2 && data.size() % 2 == 0 && data[0] == 0 && data[1] != 0 && uchar(data[1]) < 0x80) {
        encoding = Encoding::Utf16BE;
        utf16 = QStringDecoder::Utf16BE;
    } else {
        return true;
    }
    const bool bom = encoding == Encoding::Utf16LEBom || encoding == Encoding::Utf16BEBom;
    QStringDecoder decoder(utf16, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(data).sliced(bom ? 2 : 0));
    if (decoder.hasError() || data.size() % 2 != 0)
        return false;
    // UTF-8 has no form for a lone surrogate.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    data = text.toUtf8();
    return true;
}

QByteArray FromUtf8(const QByteArray& data, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return data;
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + data;
    default:
        break;
    }
    const bool little = encoding == Encoding::Utf16LE || encoding == Encoding::Utf16LEBom;
    const bool bom = encoding == Encoding::Utf16LEBom || encoding == Encoding::Utf16BEBom;
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(QString::fromUtf8(data));
}

// "\SoftWare\Ulvane\Kelvra" is the file "<config>/Ulvane/Kelvra.ini": the first component
// stands for the user's configuration root, the others for directories and the file.
QString KeyFileName(const QString& keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() > 1)
        parts.removeFirst();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
         + parts.join(QLatin1Char('/')) + QLatin1String(".ini");
}

} // namespace

struct TRegIniFile::Data {
    QString FileName;
    QByteArray Text; // the file as UTF-8
    Encoding Form = Encoding::Utf8;
    QList<FileLine> Lines;
    QList<Section> Sections;
    QHash<QString, qsizetype> SectionIndex;
    bool Refused = false; // the file exists but was not read: it must not be overwritten
    bool Modified = false;
    bool Closed = false;

    Section* FindSection(const QString& name)
    {
        const auto at = SectionIndex.constFind(Folded(name));
        return at == SectionIndex.cend() ? nullptr : &Sections[*at];
    }

    const Value* FindValue(const QString& section, const QString& name)
    {
        Section* s = FindSection(section);
        return s ? s->Find(name) : nullptr;
    }

    Section& AddSection(const QString& name, qsizetype anchor)
    {
        SectionIndex.insert(Folded(name), Sections.size());
        Sections.append({name, anchor, {}, {}, {}});
        return Sections.last();
    }

    void Read();
    void Parse();
    QByteArray Compose() const;
    void AppendLine(QByteArray& out, qsizetype line) const;
    void Save() const;
};

void TRegIniFile::Data::Read()
{
    QFile file(FileName);
    if (!file.exists())
        return;
    QFileInfo info(FileName);
    Refused = true;
    if (!info.isFile() || info.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return;
    Text = file.readAll();
    if (file.error() != QFileDevice::NoError || !ToUtf8(Text, Form)) {
        Text.clear();
        return;
    }
    Refused = false;
    RefusedFiles().remove(FileName);
    Parse();
}

void TRegIniFile::Data::Parse()
{
    qsizetype section = -1;
    int codePageLines = 0;
    for (qsizetype pos = 0; pos < Text.size();) {
        FileLine line;
        line.Begin = pos;
        qsizetype end = Text.indexOf('\n', pos);
        line.Terminated = end >= 0;
        if (end < 0)
            end = Text.size();
        pos = end + 1;
        line.CarriageReturn = end > line.Begin && Text[end - 1] == '\r';
        line.Length = end - line.Begin - (line.CarriageReturn ? 1 : 0);
        const qsizetype number = Lines.size();

        line.CodePage = codePageLines < MaxCodePageLines;
        const QString text = IniFormat::DecodeLine(QByteArrayView(Text).sliced(line.Begin, line.Length), line.CodePage);
        codePageLines += line.CodePage;
        const IniFormat::Line parsed = IniFormat::ParseLine(text);
        if (parsed.Type == IniFormat::Line::Header) {
            Section* found = FindSection(parsed.Name);
            section = found ? found - Sections.data() : (AddSection(parsed.Name, number), Sections.size() - 1);
            Sections[section].Anchor = number;
        } else if (parsed.Type == IniFormat::Line::BadHeader) {
            section = -1;
        } else if (parsed.Type == IniFormat::Line::Value && section >= 0) {
            Section& s = Sections[section];
            Value* value = s.Find(parsed.Name);
            if (!value) {
                s.Index.insert(Folded(parsed.Name), s.Values.size());
                s.Values.append({parsed.Name, {}, -1, false});
                value = &s.Values.last();
            }
            value->Text = parsed.Text;
            value->Line = number;
            s.Anchor = number;
            line.Section = section;
            line.Value = value - s.Values.data();
        }
        Lines.append(line);
    }
}

void TRegIniFile::Data::AppendLine(QByteArray& out, qsizetype number) const
{
    const FileLine& line = Lines[number];
    const QByteArrayView raw = QByteArrayView(Text).sliced(line.Begin, line.Length);
    const Value* value = line.Value >= 0 ? &Sections[line.Section].Values[line.Value] : nullptr;
    if (!value || !value->Changed || value->Line != number) {
        out += raw;
        return;
    }
    bool codePage = line.CodePage;
    const QString text = IniFormat::DecodeLine(raw, codePage);
    out += IniFormat::ReplaceValue(text, IniFormat::ParseLine(text), value->Text).toUtf8();
}

QByteArray TRegIniFile::Data::Compose() const
{
    const QByteArray lineEnd = !Lines.isEmpty() && Lines.first().CarriageReturn ? "\r\n" : "\n";
    // Where each section's added values go: after its anchor line, or in a section added since.
    QHash<qsizetype, qsizetype> anchors;
    for (qsizetype s = 0; s < Sections.size(); ++s)
        if (Sections[s].Anchor >= 0 && !Sections[s].Added.isEmpty())
            anchors.insert(Sections[s].Anchor, s);

    QByteArray out;
    out.reserve(Text.size() + 1024);
    const auto addValues = [&](const Section& section) {
        for (const qsizetype v : section.Added)
            out += IniFormat::ValueLine(section.Values[v].Name, section.Values[v].Text).toUtf8() + lineEnd;
    };
    for (qsizetype n = 0; n < Lines.size(); ++n) {
        const FileLine& line = Lines[n];
        AppendLine(out, n);
        if (line.CarriageReturn)
            out += "\r\n";
        else if (line.Terminated)
            out += '\n';
        else if (anchors.contains(n))
            out += lineEnd;
        if (const auto at = anchors.constFind(n); at != anchors.cend())
            addValues(Sections[*at]);
    }
    for (const Section& section : Sections) {
        if (section.Anchor >= 0)
            continue;
        if (!out.isEmpty()) {
            if (!out.endsWith('\n'))
                out += lineEnd;
            out += lineEnd;
        }
        out += IniFormat::HeaderLine(section.Name).toUtf8() + lineEnd;
        addValues(section);
    }
    return out;
}

void TRegIniFile::Data::Save() const
{
    const QString name = QDir::toNativeSeparators(FileName);
    if (Refused) {
        if (RefusedFiles().contains(FileName))
            return;
        RefusedFiles().insert(FileName);
        throw EInOutError(QStringLiteral("設定ファイル %1 を読めないため、設定を書き込みません").arg(name));
    }
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(FromUtf8(Compose(), Form)) < 0 || !file.commit())
        throw EInOutError(QStringLiteral("設定ファイル %1 に書き込めません: %2").arg(name, file.errorString()),
                          int(file.error()));
}

TRegIniFile::TRegIniFile(const QString& keyPath) : d(new Data)
{
    d->FileName = KeyFileName(keyPath);
    // A key that cannot be created reads as empty; its first write reports the failure.
    if (!QFileInfo::exists(d->FileName) && QDir().mkpath(QFileInfo(d->FileName).absolutePath())) {
        QFile created(d->FileName);
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    d->Read();
}

TRegIniFile::~TRegIniFile()
{
    // A store dropped without Free() keeps what was written, as a registry key would; there is
    // no one left to tell of a failure.
    if (!d->Closed && d->Modified) {
        try {
            d->Save();
        } catch (const Exception&) {
        }
    }
    delete d;
}

QString TRegIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    const Value* value = d->FindValue(section, ident);
    if (!value)
        return defaultValue;
    // A text reads up to its first zero character.
    const qsizetype zero = value->Text.indexOf(QChar(0));
    return zero < 0 ? value->Text : value->Text.first(zero);
}

int TRegIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    if (!d->FindValue(section, ident))
        return defaultValue;
    return TryStoredToInt(ReadString(section, ident, QString())).value_or(defaultValue);
}

void TRegIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Section* s = d->FindSection(section);
    if (!s)
        s = &d->AddSection(section, -1);
    if (Value* existing = s->Find(ident)) {
        if (existing->Text == value)
            return;
        existing->Text = value;
        existing->Changed = true;
    } else {
        s->Index.insert(Folded(ident), s->Values.size());
        s->Added.append(s->Values.size());
        s->Values.append({ident, value, -1, true});
    }
    d->Modified = true;
}

void TRegIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TRegIniFile::Free()
{
    if (d->Closed)
        return;
    d->Closed = true;
    if (d->Modified) {
        d->Modified = false;
        d->Save();
    }
}

QString TRegIniFile::FileName() const
{
    return d->FileName;
}
