// The support library is a module of its own: it holds no control (it has no
// CreateControlObject) and names its document classes, so that registering it records where
// they are.
#include "INMOleControl.h"

namespace {

const char* const Classes[] = {"NMOCOD.DocOutput", "NMOCOD.DocInput", nullptr};
const ControlModuleDescription Description{ControlInterfaceVersion, Classes};

} // namespace

CONTROL_MODULE_ENTRY const ControlModuleDescription* ControlModuleInfo()
{
    return &Description;
}
