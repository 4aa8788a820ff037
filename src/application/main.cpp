// Kelvra: the application object, the windows in their order, the message loop until the main
// window closes.
#include "ArrCtrl.h"
#include "KvApplication.h"
#include "KvMainKr.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InitializeApplication();
    ArrCtrlStartup();
    CreateForms();
    QObject::connect(FormMain, &TFormMain::Closed, &application, &QApplication::quit, Qt::QueuedConnection);
    FormMain->show();
    const int result = QApplication::exec();
    ArrCtrlShutdown();
    DestroyForms();
    return result;
}
