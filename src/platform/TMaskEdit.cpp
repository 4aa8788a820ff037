#include "TMaskEdit.h"

namespace {

// What QLineEdit shows for an unfilled position of the mask.
constexpr QChar MaskBlank = QLatin1Char('_');

// The mask in QLineEdit's notation, where "9" and "0" mean the reverse.
QString QtInputMask(const QString& mask)
{
    QString out;
    for (const QChar c : mask) {
        if (c == QLatin1Char('9'))
            out += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            out += QLatin1Char('9');
        else
            out += QLatin1Char('\\') + c;
    }
    return out + QLatin1Char(';') + MaskBlank;
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& mask)
{
    const QString text = Text();
    FEditMask = mask;
    setInputMask(mask.isEmpty() ? QString() : QtInputMask(mask));
    SetText(text);
}

QString TMaskEdit::Text() const
{
    if (FEditMask.isEmpty())
        return text();
    return displayText().replace(MaskBlank, QLatin1Char(' '));
}

void TMaskEdit::SetText(const QString& text)
{
    if (FEditMask.isEmpty())
        setText(text);
    else
        setText(QString(text).replace(QLatin1Char(' '), MaskBlank));
}
