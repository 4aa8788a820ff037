// Kelvra: the application object, the windows in their order, the message loop until the main
// window closes.
#include "KvApplication.h"
#include "KvMainKr.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The web engine cannot start its sandbox as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
