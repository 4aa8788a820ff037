// The filter of downloaded images: a file a slot has downloaded is measured, tested by the size
// and ratio filters that the settings dialog switches on, and listed in the result list when it
// passes; a file that fails is named in the error log and stays on disk, unlisted.
#include "KvMainKr.h"

#include "CodePage.h"
#include "IntConv.h"
#include "KvFilter.h"
#include "KvResultLine.h"
#include "KvSettin.h"
#include "KvView.h"
#include "TImage.h"
#include "TListBox.h"
#include "TMaskEdit.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

bool TFormMain::CheckDownloadedImage(int s)
{
    const QString file = FSlotFile.at(s);
    const qint64 size = MeasureFileSize(file);
    if (FormSetting->CheckSize->isChecked()
        && !SizeInRange(size, StrToInt(FormSetting->EditMinSize->text()), StrToInt(FormSetting->EditMaxSize->text()))) {
        AddErrorLog(CodePage::FromText(QStringLiteral("File Size ") + file));
        return false;
    }
    if (FormSetting->CheckHiritsu->isChecked() && FailsRatioFilter(file)) {
        AddErrorLog(CodePage::FromText(QStringLiteral("比率チェック ") + file));
        return false;
    }
    AddResultLine(ResultLineDate(Today()), size, QFile::encodeName(file));
    ++FListedCount;
    STB->Panels(2)->SetText(QStringLiteral("画像 : %1件").arg(FListedCount));
    // The new line becomes the selected focus line; of the others only the one before it loses
    // its selection, so lines the user selected further up keep theirs.
    const int last = ListImage->Count() - 1;
    ListImage->SetSelected(last, true);
    if (last > 0)
        ListImage->SetSelected(last - 1, false);
    // The list follows its downloads while the user leaves its view at the end; a view the
    // user has moved away, or holds a button on, stays where it is.
    ListImage->ShowEnd();
    if (CheckAutoDisp->isChecked())
        ListImageClick(this);
    return true;
}

bool TFormMain::FailsRatioFilter(const QString& file)
{
    try {
        const std::optional<int> limit = RatioLimit(FormSetting->EditHiritsu->Text());
        if (!limit)
            return false;
        // The header gives the size: the picture is decoded only if FormView shows it.
        TPicture picture;
        picture.LoadFromFile(file);
        FormView->Image1->SetPicture(picture);
        return TooWide(picture.Width(), picture.Height(), *limit);
    } catch (...) {
        // A file that does not load passes.
        return false;
    }
}
