#pragma once
// What the form reader and writer share: the tokens of the description text and the rules of
// which properties a description holds.
//
// Published properties are the Q_PROPERTYs declared by the component classes themselves (not
// those of QObject or QWidget). One is stored when QMetaProperty::isStored() says so and, where
// the class names a condition for it with Q_CLASSINFO("Stored.<property>", "<method>"), that
// invokable bool method of the object returns true. A class may give a property's default with
// Q_CLASSINFO("Default.<property>", "<value as written>"): the writer leaves out a value equal
// to it, and the reader leaves the property as the constructor made it.
#include <QMetaProperty>
#include <QString>

class QObject;

struct TFormToken {
    enum TKind { End, Identifier, Integer, String, Symbol };
    TKind Kind = End;
    QString Text;      // the identifier, the string's value, or the symbol
    qint64 Number = 0; // the integer's value
    int Line = 0;

    bool Is(char16_t symbol) const { return Kind == Symbol && Text.size() == 1 && Text.front() == symbol; }
};

// Splits a description into tokens: identifiers (a letter or "_", then letters, digits, "_"),
// decimal integers with an optional "-", strings in double quotes (escapes \" \\ \n \r \t
// \uXXXX), the symbols { } [ ] : = . and nothing else; "#" starts a comment to the end of the
// line. Raises EReadError (with origin and line) for anything else.
class TFormLexer {
public:
    TFormLexer(QString text, QString origin);

    TFormToken Next();
    const TFormToken& Peek();
    // EReadError "<origin>(<line>): <message>".
    [[noreturn]] void Fail(int line, const QString& message) const;

private:
    TFormToken Scan();
    QString ScanString(int line);

    QString FText;
    QString FOrigin;
    qsizetype FPos = 0;
    int FLine = 1;
    TFormToken FPeeked;
    bool FHasPeeked = false;
};

// A string as the description writes it, quoted and escaped.
QString QuoteFormString(const QString& text);

// The index of the first published property of object's class.
int FirstPublishedProperty(const QObject* object);
bool IsStoredProperty(const QObject* object, const QMetaProperty& property);
// The default value text of the property in object's class; null when it has none.
QString DefaultValueText(const QObject* object, const QMetaProperty& property);
// A property that holds a collection (a pointer to a TCollection).
bool IsCollectionProperty(const QMetaProperty& property);
// A property that refers to another component (a pointer to any other QObject class).
bool IsReferenceProperty(const QMetaProperty& property);
