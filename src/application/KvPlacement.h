#pragma once
// A window's placement in the open settings store: section "Window", names prefix + ".Left",
// ".Top", ".Width", ".Height", read and written in that order.
#include <QString>

class QWidget;

// Reads the placement and applies each value at once, with the window's current value as the
// default; only Left and Top unless withSize.
void ReadPlacement(QWidget& window, const QString& prefix, bool withSize = true);

// Writes all four values from the window's current placement.
void WritePlacement(const QWidget& window, const QString& prefix);
