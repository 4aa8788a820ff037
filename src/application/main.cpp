// Kelvra's start-up: the application object, the windows in their order, the message loop.
#include "KvMainKr.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The web engine refuses to start its sandbox as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvra"));

    FormMain = new TFormMain;
    FormMain->show();
    const int result = QApplication::exec();
    delete FormMain;
    return result;
}
