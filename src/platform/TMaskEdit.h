#pragma once
// An edit box with an input mask. The mask is written as the program writes it: "0" a digit
// that must be given, "9" a digit that may be left out, every other character a literal that
// stands in the text as it is. Unfilled positions show as "_" while editing; Text() gives
// them as a blank each, so "800" in a mask "9999" reads "800 ". Without a mask the box is a
// plain edit box. Use Text() and SetText(): QLineEdit::text() drops the blanks.
#include <QLineEdit>

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask);

    // The text with a blank for each unfilled position of the mask.
    QString Text() const;
    // Puts text into the positions of the mask: a blank leaves its position unfilled, a
    // character that its position does not take is dropped, text beyond the mask is cut off.
    void SetText(const QString& text);

private:
    QString FEditMask;
};
