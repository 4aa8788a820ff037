#pragma once
// What a control module and the program's container share, header only: the program links no
// module, it opens one at run time and reaches it only through these declarations.
//
// A module is a shared library that exports, as C functions:
//   ControlModuleInfo()   the interface version it was built for and the names of its classes;
//   CreateControlObject(className, parent)
//                         a new control of that class whose window is a child of parent, or
//                         null when the module holds no such class; the caller owns it. A
//                         module without controls (the support library) does not export it.
// A control hands out its interfaces by name (QueryInterface). No C++ exception crosses the
// boundary: a call that fails says so in its result.
#include <QString>

class QWidget;

// The support library both controls' modules need beside them.
inline constexpr char SupportLibraryModule[] = "libnmocod.so";

// Raised whenever a declaration of the interface headers changes; a module built for another
// version is refused.
inline constexpr int ControlInterfaceVersion = 1;

class INMOleControl {
public:
    virtual ~INMOleControl() = default;

    // This control as the interface of that name, or null when it has no such interface.
    virtual void* QueryInterface(const char* interfaceName) = 0;
    // The control's window, a child of the parent it was made with.
    virtual QWidget* Window() = 0;
    // The name the container knows the control by, for the control to show.
    virtual void SetDisplayName(const QString& name) = 0;
};

extern "C" {

struct ControlModuleDescription {
    int InterfaceVersion;
    // The names of the module's classes, ended by a null pointer.
    const char* const* Classes;
};

using ControlModuleInfoFunction = const ControlModuleDescription* (*)();
using CreateControlObjectFunction = INMOleControl* (*)(const char* className, QWidget* parent);

} // extern "C"

inline constexpr char ControlModuleInfoEntry[] = "ControlModuleInfo";
inline constexpr char CreateControlObjectEntry[] = "CreateControlObject";

// Declares one of a module's entry points.
#define CONTROL_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
