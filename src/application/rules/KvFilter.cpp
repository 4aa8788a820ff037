/*
 * Implements the image filter tests: size range in truncated kilobytes, width-to-height ratio, and
 * reading the ratio limit from its masked box.
 */
#include "KvFilter.h"

#include "IntConv.h"

bool SizeInRange(qint64 bytes, int minKb, int maxKb)
{
    const qint64 kilobytes = bytes / 1000;
    return kilobytes >= minKb && kilobytes <= maxKb;
}

bool TooWide(int width, int height, int limitPercent)
{
    // The height is tested first so that the division never divides by zero.
    return height > 0 && width / height > limitPercent / 100;
}

std::optional<int> RatioLimit(const QString& maskedText)
{
    qsizetype end = maskedText.size();
    while (end > 0 && maskedText[end - 1] == u' ')
        --end;
    return TryStrToInt(maskedText.first(end));
}
