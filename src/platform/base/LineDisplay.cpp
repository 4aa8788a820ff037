/*
 * Replaces each control character in place with a visible symbol: 0x2400 plus its code for
 * 0x00-0x1F, so a tab (0x09) becomes 0x2409.
 */
#include "LineDisplay.h"

QString OnOneLine(QString text)
{
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            c = QChar(char16_t(0x2400 + code));
        else if (code == 0x7F)
            c = QChar(char16_t(0x2421));
        else if (code == 0x2028 || code == 0x2029)
            c = QChar(char16_t(0x21B5));
    }
    return text;
}
