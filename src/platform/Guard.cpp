/*
 * Runs the handler and catches the program's Exception and any std::exception, showing its message
 * in the error box so it never reaches Qt's event loop.
 */
#include "Guard.h"

#include "DialogService.h"
#include "Exceptions.h"

void Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        Dialogs().ShowException(e.Message());
    } catch (const std::exception& e) {
        Dialogs().ShowException(QString::fromLocal8Bit(e.what()));
    }
}
