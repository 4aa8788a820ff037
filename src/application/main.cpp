// Kelvra: the application object, the windows in their order, the message loop until the main
// window closes.
#include "KvApplication.h"
#include "KvMainKr.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InitializeApplication();
    CreateForms();
    QObject::connect(FormMain, &TFormMain::Closed, &application, &QApplication::quit, Qt::QueuedConnection);
    FormMain->show();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}
