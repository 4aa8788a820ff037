#include "KvCommon.h"

#include <memory>

TRegIniFile* SettingsStore = nullptr;
bool ProxyInUse = false;
int ViewPreferredWidth = 0;
int ViewPreferredHeight = 0;

void OpenSettingsStore()
{
    delete SettingsStore;
    SettingsStore = new TRegIniFile(KelvraKey);
}

void FreeSettingsStore()
{
    std::unique_ptr<TRegIniFile> store(SettingsStore);
    SettingsStore = nullptr;
    if (store)
        store->Free();
}
