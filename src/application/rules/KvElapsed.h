#pragma once
// The elapsed time of a search from two times of day.
#include <QTime>

// Whole seconds from start to end, counted on across midnight: the difference of the
// milliseconds since midnight, modulo one day, divided by 1000 with the remainder dropped.
int ElapsedSeconds(const QTime& start, const QTime& end);
