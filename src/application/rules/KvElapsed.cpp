/*
 * Computes whole seconds elapsed between two times of day, wrapping negative differences past
 * midnight.
 */
#include "KvElapsed.h"

int ElapsedSeconds(const QTime& start, const QTime& end)
{
    constexpr int Day = 86'400'000;
    const int difference = end.msecsSinceStartOfDay() - start.msecsSinceStartOfDay();
    return ((difference % Day + Day) % Day) / 1000;
}
