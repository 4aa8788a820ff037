#include "KvCommon.h"

#include "CodePage.h"
#include "DeleteFile.h"
#include "DialogService.h"
#include "KvMainKr.h"
#include "TListBox.h"
#include "TStatusBar.h"

#include <QStringList>

#include <cerrno>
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

namespace {

// The most files a failed delete names; the rest are counted.
constexpr int NamedFailures = 10;

// The message for the files that could not be deleted: each named with the system's reason.
QString FailedDeleteText(const QStringList& failures)
{
    QStringList lines = failures.mid(0, NamedFailures);
    if (failures.size() > NamedFailures)
        lines << QStringLiteral("ほか %1 件のﾌｧｲﾙも削除できません").arg(failures.size() - NamedFailures);
    return lines.join(u'\n');
}

} // namespace

bool DeleteSelectedFiles()
{
    TListBox* list = FormMain->ListImage;
    if (list->SelCount() < 1) {
        Dialogs().ShowMessage(QStringLiteral("リストを選択してください"));
        return false;
    }
    int i = 0;
    int last = -1;
    int deleted = 0;
    QStringList failures;
    while (i < list->Count()) {
        if (!list->Selected(i)) {
            ++i;
            continue;
        }
        const TResultFile file = FormMain->GetListFile(i);
        // A file that is gone already (no such file, or a directory above it replaced by a
        // file) leaves nothing to delete: its line goes and counts. Any other failure keeps
        // the file, so its line stays, selected; so does a path that crosses a symbolic link
        // where its listing met none.
        const int error = DeleteListedFile(file.Path, file.RootLength);
        if (error != 0 && error != ENOENT && error != ENOTDIR) {
            failures << QStringLiteral("ﾌｧｲﾙ %1 を削除できません (%2)")
                            .arg(CodePage::FileNameText(file.Path), qt_error_string(error));
            ++i;
            continue;
        }
        last = i;
        list->Delete(i);
        ++deleted;
    }
    if (last >= 0) {
        try {
            list->SetItemIndex(last);
            list->SetSelected(last, true);
            FormMain->ListImageClick(FormMain);
        } catch (...) {
            // No line stands at that place any more: the preview stays.
        }
    }
    FormMain->STB->Panels(0)->SetText(QStringLiteral("削除完了 : ") + QString::number(deleted) + QStringLiteral(" 件"));
    if (!failures.isEmpty())
        Dialogs().MessageDlg(FailedDeleteText(failures), mtError, {mbOK}, 0);
    return true;
}
