#pragma once
// How a line of bytes, once decoded, is shown on one line of a list or memo: every control
// character and paragraph break becomes its visible symbol, so that no line breaks in two.
#include <QString>

QString OnOneLine(QString text);
