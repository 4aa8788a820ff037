// The entry points of the HTML viewer's module.
#include "HTMLView.h"

#include <QCoreApplication>

namespace {

const char* const Classes[] = {HtmlControlClass, nullptr};
const ControlModuleDescription Description{ControlInterfaceVersion, Classes};

} // namespace

CONTROL_MODULE_ENTRY const ControlModuleDescription* ControlModuleInfo()
{
    return &Description;
}

CONTROL_MODULE_ENTRY INMOleControl* CreateControlObject(const char* className, QWidget* parent)
{
    if (qstricmp(className, HtmlControlClass) != 0)
        return nullptr;
    // The web engine, opened after the application object, renders through the contexts the
    // application shares (Qt::AA_ShareOpenGLContexts, set before the application object);
    // without them it would crash at its first page.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        qWarning("html.so: the application does not share its OpenGL contexts; no viewer is made");
        return nullptr;
    }
    return new HTMLView(parent);
}
