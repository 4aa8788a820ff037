#include "KvApplication.h"

#include "ArrCtrl.h"
#include "DesignFonts.h"
#include "Guard.h"
#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvSelDir.h"
#include "KvSetMul.h"
#include "KvSettin.h"
#include "KvVersio.h"
#include "KvView.h"

#include <QApplication>
#include <QNetworkProxy>
#include <unistd.h>

void PrepareProcess()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web engine renders through contexts shared with the application's; it asks for them
    // when it is linked, and the HTML viewer's module opens it only after the application
    // object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void InitializeApplication()
{
    // No display name: the window system would append it to every window's caption. Message
    // boxes take the application name as their title.
    QApplication::setApplicationName(QStringLiteral("Kelvra"));
    // The fonts the windows ask for, by the names they were designed with.
    SubstituteDesignFonts();
    // The HTML viewer gets no proxy; the HTTP controls set theirs on their own managers.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void CreateForms()
{
    FormMain = new TFormMain;
    FormSelectDir = new TFormSelectDir;
    FormView = new TFormView;
    FormSetting = new TFormSetting;
    FormMulti = new TFormMulti;
    FormSetteiMulti = new TFormSetteiMulti;
    FormVersion = new TFormVersion;
}

namespace {

template <typename Form>
void Destroy(Form*& form)
{
    delete form;
    form = nullptr;
}

} // namespace

int RunMessageLoop()
{
    // The main window's close ends the loop by exit(), not quit(): quit() closes every visible
    // window first, which would run their close handlers and store what they show.
    const QMetaObject::Connection ending =
        QObject::connect(FormMain, &TFormMain::Closed, qApp, [] { QCoreApplication::exit(0); });
    FormMain->show();
    const int result = QApplication::exec();
    QObject::disconnect(ending);
    return result;
}

int RunKelvra()
{
    // The other windows are top-level too: the program ends with the main window, not with the
    // last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    InitializeApplication();
    // The units' own start and end: the deferred binding's list lives from before the first
    // window to after the last.
    ArrCtrlStartup();
    // A window that cannot be made (a control whose module is not found) ends the program
    // after the standard error box, without its loop.
    bool created = false;
    Guarded([&created] {
        CreateForms();
        created = true;
    });
    const int result = created ? RunMessageLoop() : 1;
    ArrCtrlShutdown();
    DestroyForms();
    return result;
}

void DestroyForms()
{
    FreeViewWindows();
    Destroy(FormVersion);
    Destroy(FormSetteiMulti);
    Destroy(FormMulti);
    Destroy(FormSetting);
    Destroy(FormView);
    Destroy(FormSelectDir);
    Destroy(FormMain);
}
