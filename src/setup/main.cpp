// Setup, the installer: the main window (its creation unpacks the archive), then the directory
// chooser; the message loop runs until the main window closes.
#include "DesignFonts.h"
#include "StDirect.h"
#include "StKelvra.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Setup"));
    SubstituteDesignFonts();
    // The chooser is a window of its own: the installer ends with the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    FormInstall = new TFormInstall(QCoreApplication::applicationFilePath());
    FormDirectory = new TFormDirectory;
    QObject::connect(FormInstall, &TFormInstall::Closed, &application, [] { QCoreApplication::exit(0); });
    FormInstall->show();
    const int result = QApplication::exec();
    delete FormDirectory;
    delete FormInstall;
    return result;
}
