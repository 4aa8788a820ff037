#pragma once
// Whether the captions of a window's controls can be read whole in the fonts we ship.
#include <QStringList>

class QWidget;

// The controls below the widget whose caption is cut, each as "name: why": a push button
// whose caption (without its "&") is wider than the room inside its frame less a pixel of air
// on either side, a check box or radio button narrower than its indicator and caption, and
// any of them reaching past its parent's edge.
QStringList CutCaptions(const QWidget& top);
