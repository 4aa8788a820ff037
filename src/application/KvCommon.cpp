#include "KvCommon.h"

#include "DialogService.h"
#include "KvMainKr.h"
#include "TListBox.h"
#include "TStatusBar.h"

#include <QFile>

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

bool DeleteSelectedFiles()
{
    TListBox* list = FormMain->ListImage;
    const int n = list->SelCount();
    if (n < 1) {
        Dialogs().ShowMessage(QStringLiteral("リストを選択してください"));
        return false;
    }
    int i = 0;
    int last = 0;
    while (i < list->Count()) {
        if (list->Selected(i)) {
            last = i;
            // The outcome is ignored: a file that stays on disk loses its line all the same.
            QFile::remove(FormMain->GetListPath(i));
            list->Delete(i);
        } else {
            ++i;
        }
    }
    try {
        list->SetItemIndex(last);
        list->SetSelected(last, true);
        FormMain->ListImageClick(FormMain);
    } catch (...) {
        // No line stands at that place any more: nothing is selected, the preview stays.
    }
    FormMain->STB->Panels(0)->SetText(QStringLiteral("削除完了 : ") + QString::number(n) + QStringLiteral(" 件"));
    return true;
}
