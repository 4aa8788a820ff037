#pragma once
// The parameter types of the controls' mouse and drag events.
#include <QFlags>
#include <QObject>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and mouse buttons held during a mouse event; ssDouble marks the second press of a
// double click.
enum TShiftFlag {
    ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04,
    ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20, ssDouble = 0x40
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// Where a drag stands for the control under the cursor: it has just come in, left, or moves
// over it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The progress of drawing a picture.
enum TProgressStage { psStarting, psRunning, psEnding };

// What a drag carries. A drag started without one carries its source control: the drag events
// then name the control as their source. A start-drag handler may set its own object; the
// program that makes it frees it (at the end of the drag at the earliest).
class TDragObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
