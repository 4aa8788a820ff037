/*
 * Installs a key filter on a control and maps Qt key codes to virtual-key codes. Each key press
 * reaching the control is turned into its virtual-key code and handed, with the modifiers, to the
 * handler inside Guarded; the key still goes on to the control afterwards.
 */
#include "TKeyDown.h"

#include "Guard.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyDownFilter : public QObject {
public:
    // The filter's parent is the control, so it is deleted together with the control it watches.
    KeyDownFilter(QWidget* control, TKeyEvent handler)
        : QObject(control), FControl(control), FHandler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        Guarded([&] { FHandler(FControl, VirtualKeyOf(key->key()), key->modifiers()); });
        // Returning false lets the control handle the key as well, after the handler has run.
        return false;
    }

private:
    QWidget* FControl;
    TKeyEvent FHandler;
};

} // namespace

void SetOnKeyDown(QWidget* control, TKeyEvent handler)
{
    // An editable combo box keeps the focus itself and hands the keys to its edit field, so
    // the keys are watched where they arrive: at the control.
    control->installEventFilter(new KeyDownFilter(control, std::move(handler)));
}

quint16 VirtualKeyOf(int qtKey)
{
    // Qt numbers letters and digits by their upper-case character, so these come back unchanged:
    // Qt::Key_A gives 0x41.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint16(qtKey);
    // Function keys count up from 0x70: F1 gives 0x70 and F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}
