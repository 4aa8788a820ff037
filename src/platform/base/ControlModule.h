#pragma once
// The modules that hold the controls (INMOleControl.h). A module file is opened once and stays
// open until the process ends, as the code of the controls made from it must outlive them. A
// file is a module of ours when it exports ControlModuleInfo for this interface version.
#include "INMOleControl.h"

#include <QString>
#include <QStringList>

struct TControlModule {
    QString Path; // absolute, as it was opened
    QStringList Classes;
    // Null for a module that holds no control (the support library).
    CreateControlObjectFunction Create = nullptr;
};

// Opens the module at path. EOleError when there is no such file, the file cannot be loaded,
// or it is no module of ours.
const TControlModule& OpenControlModule(const QString& path);

// Opens the module that holds the control class: the path registered for the class while that
// file is there, else moduleFileName in the program's directory. EOleError naming the class and
// the module when neither is there, or when the module found cannot be opened or does not hold
// the class.
const TControlModule& FindControlModule(const QString& className, const QString& moduleFileName);
