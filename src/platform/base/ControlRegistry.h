#pragma once
// The registry of controls: the module file that holds each control class, recorded by the
// registration tool and read when a control is created. One store beside the program's own
// settings: the key "\SoftWare\Ulvane\Controls", that is the file <config>/Ulvane/Controls.ini,
// with one value per class in the section "Classes" (the class's name = the module's path).
#include <QString>
#include <QStringList>

inline const QString ControlRegistryKey = QStringLiteral("\\SoftWare\\Ulvane\\Controls");

// The path registered for the class (its name matched without regard to case); empty when it
// has none.
QString RegisteredModulePath(const QString& className);

// Records the path for each class, replacing what a class had. EInOutError when the store
// cannot be written.
void RegisterClasses(const QStringList& classNames, const QString& modulePath);
