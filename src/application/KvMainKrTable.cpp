// The main window's fill of the multi-image window from the selected result lines.
#include "KvMainKr.h"

#include "CodePage.h"
#include "DialogService.h"
#include "ExtArr.h"
#include "KvDiskWalk.h"
#include "KvMulti.h"
#include "KvMultiLayout.h"
#include "StdArr.h"
#include "TListBox.h"

#include <QCheckBox>

namespace {

// GIF files are listed but never shown: no decoder takes them.
const QByteArray GifExtension[] = {QByteArrayLiteral(".gif")};

} // namespace

void TFormMain::BtTableClick(QObject*)
{
    // Only the selected lines fill cells, so at least one must be selected.
    if (ListImage->SelCount() < 1) {
        Dialogs().ShowMessage(QStringLiteral("リストを選択してください"));
        return;
    }
    int cell = 0;
    for (int i = 0; i < ListImage->Count(); ++i) {
        if (!ListImage->Selected(i))
            continue;
        // Cells follow the selected lines in list order; selected lines past MultiCellCount are
        // not shown.
        if (cell >= MultiCellCount)
            break;
        const QByteArray path = GetListPath(i);
        // With no slash, lastIndexOf gives -1 and the whole path is the name.
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        // A GIF still uses up a cell, since cell is incremented below, but that cell's image and
        // label keep whatever they held.
        if (!IsWantedExtension(name, GifExtension)) {
            TPicture picture;
            picture.LoadFromFile(path);
            TImage* image = FormMulti->ArImage->ImageAt(cell);
            image->SetPicture(picture);
            image->SetStretch(CheckStretch->isChecked());
            FormMulti->ArLabel->LabelAt(cell)->SetCaption(CodePage::FileNameText(name));
        }
        ++cell;
    }
    FormMulti->ArrangeThumbnails();
    FormMulti->show();
    FormMulti->raise();
}

void TFormMain::T3Click(QObject*)
{
    BtTableClick(nullptr);
}
