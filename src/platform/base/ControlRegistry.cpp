/*
 * Keeps one value per class name, the module path, in the "Classes" section of the control store
 * through TRegIniFile.
 */
#include "ControlRegistry.h"

#include "RegIniFile.h"

namespace {

const QString ClassesSection = QStringLiteral("Classes");

} // namespace

QString RegisteredModulePath(const QString& className)
{
    const TRegIniFile registry(ControlRegistryKey);
    // A class with no entry gives an empty string.
    return registry.ReadString(ClassesSection, className, QString());
}

void RegisterClasses(const QStringList& classNames, const QString& modulePath)
{
    TRegIniFile registry(ControlRegistryKey);
    for (const QString& name : classNames)
        registry.WriteString(ClassesSection, name, modulePath);
    registry.Free();
}
