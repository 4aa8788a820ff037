/*
 * Converts text to a 32-bit int in one pass: leading spaces, then either "$" and hex digits or an
 * optional sign and decimal digits, with the range checked after every digit so that a long text
 * cannot wrap. StrToInt and TryStoredToInt are thin wrappers over TryStrToInt.
 */
#include "IntConv.h"

#include "Exceptions.h"

#include <cstdint>

std::optional<int> TryStrToInt(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces are skipped, not tabs, and nothing is skipped at the end, so "12 " fails.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i == n)
        return std::nullopt;

    if (text.at(i) == QLatin1Char('$')) {
        ++i;
        if (i == n)
            return std::nullopt;
        std::uint64_t value = 0;
        for (; i < n; ++i) {
            const char16_t c = text.at(i).unicode();
            int digit;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            // Hex may reach 0xFFFFFFFF, and the casts give the same bits as an int: "$FFFFFFFF" is
            // -1 and "$80000000" the lowest int.
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == n)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit is 2147483648 so that "-2147483648" passes; a positive value that large is
        // refused below.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

int StrToInt(const QString& text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError::NotInteger(text);
}

std::optional<int> TryStoredToInt(const QString& text)
{
    // A leading "0x" is recognized only at the very start, so " 0x10" with a space goes to
    // TryStrToInt as it is and fails there.
    if (text.size() > 2 && text.at(0) == QLatin1Char('0')
        && (text.at(1) == QLatin1Char('x') || text.at(1) == QLatin1Char('X')))
        return TryStrToInt(QLatin1Char('$') + text.mid(2));
    return TryStrToInt(text);
}
