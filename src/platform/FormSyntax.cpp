/*
 * Implements the tokenizer for the description text and the metadata rules that the reader and the
 * writer share. TFormLexer walks a QString by index and keeps one token of lookahead. It counts
 * lines as newlines pass, so every token and every error carries a line. QuoteFormString runs the
 * Escapes table in the opposite direction to ScanString. The property helpers read Qt meta-object
 * data and Q_CLASSINFO entries to decide which properties are published or stored, what their
 * defaults are, and which properties are collections or references.
 */
#include "FormSyntax.h"

#include "Exceptions.h"
#include "TCollection.h"

#include <QWidget>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <utility>

namespace {

bool IsIdentifierStart(QChar c)
{
    // ASCII only: any other letter cannot appear in an identifier and reaches the
    // unusable-character error in Scan.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters a string writes with a backslash, and the letter after it.
const std::pair<char16_t, char16_t> Escapes[] = {{u'"', u'"'}, {u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}};

} // namespace

TFormLexer::TFormLexer(QString text, QString origin) : FText(std::move(text)), FOrigin(std::move(origin)) {}

void TFormLexer::Fail(int line, const QString& message) const
{
    throw EReadError(QStringLiteral("%1(%2): %3").arg(FOrigin).arg(line).arg(message));
}

TFormToken TFormLexer::Next()
{
    // The peeked token's contents are moved out, so a reference obtained from Peek must not be
    // used after this call.
    if (FHasPeeked) {
        FHasPeeked = false;
        return std::move(FPeeked);
    }
    return Scan();
}

const TFormToken& TFormLexer::Peek()
{
    if (!FHasPeeked) {
        FPeeked = Scan();
        FHasPeeked = true;
    }
    return FPeeked;
}

TFormToken TFormLexer::Scan()
{
    // Skips blanks and "#" comments. A comment stops before its newline, which the next pass of
    // the loop counts.
    for (;;) {
        if (FPos >= FText.size())
            return {TFormToken::End, {}, 0, FLine};
        const QChar c = FText.at(FPos);
        if (c == u'\n') {
            ++FLine;
            ++FPos;
        } else if (c == u' ' || c == u'\t' || c == u'\r') {
            ++FPos;
        } else if (c == u'#') {
            while (FPos < FText.size() && FText.at(FPos) != u'\n')
                ++FPos;
        } else {
            break;
        }
    }
    const int line = FLine;
    const QChar c = FText.at(FPos);
    if (IsIdentifierStart(c)) {
        const qsizetype start = FPos;
        while (FPos < FText.size() && (IsIdentifierStart(FText.at(FPos)) || IsDigit(FText.at(FPos))))
            ++FPos;
        return {TFormToken::Identifier, FText.mid(start, FPos - start), 0, line};
    }
    // A "-" starts a number only when a digit follows it directly; otherwise it reaches the
    // unusable-character error.
    if (IsDigit(c) || (c == u'-' && FPos + 1 < FText.size() && IsDigit(FText.at(FPos + 1)))) {
        const bool negative = c == u'-';
        const qsizetype start = FPos;
        if (negative)
            ++FPos;
        qint64 value = 0;
        while (FPos < FText.size() && IsDigit(FText.at(FPos))) {
            // (max - 9) / 10 is the largest value v for which v * 10 + 9 still fits in a qint64,
            // so checking before each digit means the step that follows cannot overflow.
            if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
                Fail(line, QStringLiteral("数値が大きすぎます"));
            value = value * 10 + (FText.at(FPos).unicode() - u'0');
            ++FPos;
        }
        // Text keeps the number as written, including a minus sign, so error messages can show it.
        return {TFormToken::Integer, FText.mid(start, FPos - start), negative ? -value : value, line};
    }
    if (c == u'"')
        return {TFormToken::String, ScanString(line), 0, line};
    // Each symbol becomes a one-character token, which is the form TFormToken::Is compares
    // against.
    if (QStringView(u"{}[]:=.").contains(c)) {
        ++FPos;
        return {TFormToken::Symbol, QString(c), 0, line};
    }
    Fail(line, QStringLiteral("文字 %1 は使えません").arg(c));
}

// Starts at the opening quote. A raw newline or the end of the text before the closing quote fails
// at the string's first line. An escape letter is looked up in Escapes, so \n gives a newline.
QString TFormLexer::ScanString(int line)
{
    QString value;
    ++FPos;
    for (;;) {
        if (FPos >= FText.size() || FText.at(FPos) == u'\n')
            Fail(line, QStringLiteral("文字列が閉じていません"));
        const QChar c = FText.at(FPos++);
        if (c == u'"')
            return value;
        if (c != u'\\') {
            value.append(c);
            continue;
        }
        if (FPos >= FText.size())
            Fail(line, QStringLiteral("文字列が閉じていません"));
        const QChar escaped = FText.at(FPos++);
        const auto* simple = std::find_if(std::begin(Escapes), std::end(Escapes), [&](const auto& e) { return e.second == escaped; });
        if (simple != std::end(Escapes)) {
            value.append(QChar(simple->first));
        } else if (escaped == u'u') {
            const QString digits = FText.mid(FPos, 4);
            bool ok = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar d) { return d.unicode() < 0x80 && isxdigit(d.unicode()); });
            const ushort code = ok ? digits.toUShort(&ok, 16) : 0;
            if (!ok)
                Fail(line, QStringLiteral("\\u の後に 16 進数 4 桁が要ります"));
            value.append(QChar(code));
            FPos += 4;
        } else {
            Fail(line, QStringLiteral("\\%1 は使えません").arg(escaped));
        }
    }
}

QString QuoteFormString(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(u'"');
    for (const QChar c : text) {
        const auto* simple = std::find_if(std::begin(Escapes), std::end(Escapes), [&](const auto& e) { return e.first == c; });
        if (simple != std::end(Escapes))
            quoted.append(u'\\').append(QChar(simple->second));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            quoted.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
        else
            quoted.append(c);
    }
    quoted.append(u'"');
    return quoted;
}

int FirstPublishedProperty(const QObject* object)
{
    // Published properties start after the properties of QWidget for widgets, or of QObject
    // otherwise.
    return object->isWidgetType() ? QWidget::staticMetaObject.propertyCount() : QObject::staticMetaObject.propertyCount();
}

bool IsStoredProperty(const QObject* object, const QMetaProperty& property)
{
    // A class-info entry such as Stored.Caption names a bool method whose result decides. If the
    // call fails, stored keeps its initial value, true.
    if (!property.isStored())
        return false;
    const QMetaObject* metaObject = object->metaObject();
    const int info = metaObject->indexOfClassInfo(QByteArray("Stored.").append(property.name()).constData());
    if (info < 0)
        return true;
    bool stored = true;
    QMetaObject::invokeMethod(const_cast<QObject*>(object), metaObject->classInfo(info).value(), Qt::DirectConnection,
                              Q_RETURN_ARG(bool, stored));
    return stored;
}

QString DefaultValueText(const QObject* object, const QMetaProperty& property)
{
    const QMetaObject* metaObject = object->metaObject();
    const int info = metaObject->indexOfClassInfo(QByteArray("Default.").append(property.name()).constData());
    // Null when there is no entry, which is different from an entry whose text is empty.
    return info < 0 ? QString() : QString::fromUtf8(metaObject->classInfo(info).value());
}

bool IsCollectionProperty(const QMetaProperty& property)
{
    const QMetaObject* target = property.metaType().metaObject();
    // The property must hold a QObject pointer whose class inherits TCollection; a pointer type
    // without a meta-object is not a collection.
    return (property.metaType().flags() & QMetaType::PointerToQObject) && target && target->inherits(&TCollection::staticMetaObject);
}

bool IsReferenceProperty(const QMetaProperty& property)
{
    // Any other QObject pointer property counts as a reference.
    return (property.metaType().flags() & QMetaType::PointerToQObject) && !IsCollectionProperty(property);
}
