#pragma once
// The arithmetic of the download slots: the step period, the part of a page one step scans,
// the most of a page that is kept, the cut-off of a transfer counted in steps, the URL and
// image limits of a search, the numbered file an image is saved into and the URLs a slot can
// fetch. Setting texts go through the program's integer conversion.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The period of a slot's steps in milliseconds; the cut-off counts every step as this long.
constexpr int SlotStepPeriod = 300;
// The cut-off time in seconds when its setting is no number.
constexpr int DefaultCutOffSeconds = 60;
// One step scans at most this much of a page, and hands out at most so many of its values;
// the rest of the page waits for the next steps, so that no step holds the window for long.
constexpr qsizetype PageSliceBytes = 1 << 20;
constexpr qsizetype PageSliceValues = 8192;
// The most of one page that a slot or the single-document channel keeps (the largest real
// pages are about 10 to 15 MB): a larger one is cut off there and taken as far as it was kept.
constexpr qsizetype PageBound = qsizetype(32) << 20;

// Appends data to page as far as the page stays within PageBound; false when not all of data
// fitted, that is when the page has come past the bound.
bool GatherPage(QByteArray& page, QByteArrayView data);

// Whether a transfer in its ticks-th loading step has run past the cut-off: ticks x 300 div
// 1000 above the seconds of limitText (60 when it is no number). With 20 the 70th step is the
// first past it, with 0 the 4th, with a negative number the first.
bool CutOffPassed(int ticks, const QString& limitText);

// Whether the links added in this search have reached the URL limit: found at least the number
// of limitText; a text that is no number stands for -1, which every count has reached.
bool UrlLimitReached(int found, const QString& limitText);

// Whether the images saved have reached or passed the image limit: only a limit text that is a
// number stops anything (an empty text or one that is no number never does).
bool ImageLimitReached(int saved, const QString& limitText);

// The file an image line is downloaded into: the directory as it is written, "/", the line's
// number with at least four digits (0001, 10000) and the URL's extension in its own case.
QString SlotFileName(const QString& directory, int lineNumber, QByteArrayView url);

// Whether a slot fetches the URL: it begins with "http://" exactly, in small letters.
bool IsFetchableUrl(QByteArrayView url);
