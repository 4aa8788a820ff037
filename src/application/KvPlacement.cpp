#include "KvPlacement.h"

#include "KvCommon.h"

#include <QWidget>

namespace {

const QString Window = QStringLiteral("Window");

} // namespace

void ReadPlacement(QWidget& window, const QString& prefix, bool withSize)
{
    window.move(SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Left"), window.x()), window.y());
    window.move(window.x(), SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Top"), window.y()));
    if (!withSize)
        return;
    window.resize(SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Width"), window.width()),
                  window.height());
    window.resize(window.width(),
                  SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Height"), window.height()));
}

void WritePlacement(const QWidget& window, const QString& prefix)
{
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Left"), window.x());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Top"), window.y());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Width"), window.width());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Height"), window.height());
}
