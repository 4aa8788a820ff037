#pragma once
// The integer conversion every part of the program uses to turn a text into a number:
// optional leading blanks, then an optional "+" or "-" and decimal digits, or "$" and
// hexadecimal digits of either case; nothing may follow. The result must fit 32 bits
// (signed for decimal, at most eight hexadecimal digits' worth for "$").
#include <QString>
#include <optional>

std::optional<int> TryStrToInt(const QString& text);

// As TryStrToInt, but a text that does not convert raises EConvertError
// "'<text>' は整数ではありません".
int StrToInt(const QString& text);

// The conversion of a value read from the settings store: a text of more than two characters
// that begins with "0x" or "0X" has those two replaced by "$" first.
std::optional<int> TryStoredToInt(const QString& text);
