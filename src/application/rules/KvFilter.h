#pragma once
// The arithmetic of the downloaded-image filter. Sizes count whole kilobytes of 1000 bytes; the
// ratio limit counts in percent of which only the whole hundreds take part; every division is
// an integer division of non-negative numbers, truncated.
#include <QString>
#include <optional>

// Whether a file of that many bytes lies in the range: its whole kilobytes (bytes div 1000) from
// minKb to maxKb, both ends included; 5 to 120 keeps 5000 to 120999 bytes.
bool SizeInRange(qint64 bytes, int minKb, int maxKb);

// Whether a picture is too wide for the limit: width div height above limit div 100. Only wide
// pictures fail (200 lets 299 x 100 pass and 300 x 100 fail; 0 to 99 fail a square); a height
// of 0 gives no ratio and does not fail.
bool TooWide(int width, int height, int limitPercent);

// The limit of the ratio filter from the text of its masked box, whose unfilled positions are
// blanks: the number the text holds once the blanks after its digits are dropped ("99 " is 99);
// none for a text that holds no number ("   ", "2 0").
std::optional<int> RatioLimit(const QString& maskedText);
