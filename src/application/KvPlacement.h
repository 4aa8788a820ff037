#pragma once
// A window's placement in the open settings store: section "Window", names prefix + ".Left",
// ".Top", ".Width", ".Height", read and written in that order. Left and Top are the position of
// the window's frame, Width and Height its outer size, frame included, as far as the window
// system lets Qt know the frame: it tells it only once the window is shown (with a window
// manager a moment later), so a size applied before is corrected once then. Without a window
// manager a window has no frame, and its outer size is its client size.
#include <QSize>
#include <QString>

class QWidget;

// Reads the placement and applies it, with the window's current position and outer size as
// the defaults; only Left and Top unless withSize.
void ReadPlacement(QWidget& window, const QString& prefix, bool withSize = true);

// Writes all four values from the window's current frame.
void WritePlacement(const QWidget& window, const QString& prefix);

// Gives the window the outer size: its client size is the outer size less the frame known now,
// and is set again when the frame becomes known, unless the window was resized meanwhile.
void SetOuterSize(QWidget& window, const QSize& outer);
