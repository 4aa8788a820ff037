/*
 * Loads control modules as shared libraries through QLibrary and accepts a file only when its
 * description entry answers with this interface version. Accepted modules go into a process-wide
 * hash keyed by canonical path, so one file reached through different paths or links loads once.
 * FindControlModule picks the registered path or the file beside the program, opens it through
 * OpenControlModule and then checks that the module names the class and has a create function. A
 * rejected file is unloaded before the error is raised.
 */
#include "ControlModule.h"

#include "ControlRegistry.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace {

// The modules opened so far, by the canonical path of their file.
QHash<QString, TControlModule>& OpenModules()
{
    static QHash<QString, TControlModule> modules;
    return modules;
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

const TControlModule& OpenControlModule(const QString& path)
{
    const QFileInfo file(path);
    // isFile follows links, so a missing path or a directory fails here, before any loading.
    if (!file.isFile())
        throw EOleError(QStringLiteral("モジュール %1 がありません").arg(QDir::toNativeSeparators(path)));
    const QString key = file.canonicalFilePath();
    // An open module is returned at once, without loading the file again.
    if (const auto found = OpenModules().constFind(key); found != OpenModules().constEnd())
        return *found;

    const QString name = QDir::toNativeSeparators(file.absoluteFilePath());
    // A library loaded stays loaded when its QLibrary goes, unless it is unloaded.
    QLibrary library(file.absoluteFilePath());
    if (!library.load())
        throw EOleError(QStringLiteral("モジュール %1 を読み込めません: %2").arg(name, library.errorString()));
    // resolve gives null when the entry is not exported, and that makes description null.
    const auto info = reinterpret_cast<ControlModuleInfoFunction>(library.resolve(ControlModuleInfoEntry));
    const ControlModuleDescription* description = info ? info() : nullptr;
    if (!description) {
        library.unload();
        throw EOleError(QStringLiteral("%1 はコントロールのモジュールではありません").arg(name));
    }
    if (description->InterfaceVersion != ControlInterfaceVersion) {
        // The version is copied before unload, since the description lives in the library's
        // memory.
        const int version = description->InterfaceVersion;
        library.unload();
        throw EOleError(QStringLiteral("モジュール %1 はインターフェイスの版 %2 のものです (この版は %3)")
                            .arg(name)
                            .arg(version)
                            .arg(ControlInterfaceVersion));
    }
    TControlModule module;
    module.Path = file.absoluteFilePath();
    // Classes is a null-terminated array of C strings; a null array leaves the list empty.
    for (const char* const* className = description->Classes; className && *className; ++className)
        module.Classes << QString::fromLatin1(*className);
    // Create may stay null, and it is then refused by FindControlModule.
    module.Create = reinterpret_cast<CreateControlObjectFunction>(library.resolve(CreateControlObjectEntry));
    return *OpenModules().insert(key, module);
}

const TControlModule& FindControlModule(const QString& className, const QString& moduleFileName)
{
    const QString registered = RegisteredModulePath(className);
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(moduleFileName);
    // The message says whether the class had no registration or whether its registered file is
    // gone.
    if (!IsFile(registered) && !IsFile(beside)) {
        const QString programDirectory = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        const QString where = registered.isEmpty()
            ? QStringLiteral("登録がなく、プログラムのディレクトリ %1 にもありません").arg(programDirectory)
            : QStringLiteral("登録されたパス %1 にも、プログラムのディレクトリ %2 にもありません")
                  .arg(QDir::toNativeSeparators(registered), programDirectory);
        throw EOleError(QStringLiteral("コントロール %1 のモジュール %2 が見つかりません (%3)").arg(className, moduleFileName, where));
    }
    // The registered path wins whenever it names a file.
    const TControlModule& module = OpenControlModule(IsFile(registered) ? registered : beside);
    // The class name is matched without regard to case.
    if (!module.Create || !module.Classes.contains(className, Qt::CaseInsensitive))
        throw EOleError(
            QStringLiteral("モジュール %1 はコントロール %2 を持ちません").arg(QDir::toNativeSeparators(module.Path), className));
    return module;
}
