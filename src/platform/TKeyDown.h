#pragma once
// The key-down event of a control: raised for every key pressed while the control has the
// focus, before the control handles the key, with the key as its virtual-key code and the
// shift state.
#include <Qt>
#include <QtGlobal>
#include <functional>

class QObject;
class QWidget;

// Virtual-key codes of the keys the program looks at.
constexpr quint16 VK_RETURN = 13;

using TShiftState = Qt::KeyboardModifiers;
using TKeyEvent = std::function<void(QObject* Sender, quint16 Key, TShiftState Shift)>;

// Raises handler for the keys pressed in control (an editable combo box's edit field
// included), inside the exception guard; Sender is the control.
void SetOnKeyDown(QWidget* control, TKeyEvent handler);

// The virtual-key code of a Qt key: letters and digits as their upper-case character, the
// editing, moving and function keys as the platform numbers them, 0 for any other key. Return
// and the keypad's Enter are both VK_RETURN.
quint16 VirtualKeyOf(int qtKey);
