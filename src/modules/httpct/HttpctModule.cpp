// The entry points of the HTTP client control's module.
#include "HTTPCT.h"

namespace {

const char* const Classes[] = {HttpControlClass, nullptr};
const ControlModuleDescription Description{ControlInterfaceVersion, Classes};

} // namespace

CONTROL_MODULE_ENTRY const ControlModuleDescription* ControlModuleInfo()
{
    return &Description;
}

CONTROL_MODULE_ENTRY INMOleControl* CreateControlObject(const char* className, QWidget* parent)
{
    return qstricmp(className, HttpControlClass) == 0 ? new HTTPCT(parent) : nullptr;
}
