// The result list: reading a line's path, the clear commands and the delete commands.
#include "KvMainKr.h"

#include "KvCommon.h"
#include "TListBox.h"


QString TFormMain::GetListPath(int index) const
{
    return ListImage->Data(index).toString();
}

void TFormMain::Button1Click(QObject*)
{
    const int count = ListImage->Count();
    if (count == 0)
        return;
    // Every line selected, the last one selected last and so the focus line.
    ListImage->SelectAll();
    ListImage->SetSelected(count - 1, true);
}

void TFormMain::ButtonListEraseClick(QObject*)
{
    ListImage->Clear();
    FSavedImages = 0;
}

void TFormMain::M1Click(QObject* Sender)
{
    ButtonListEraseClick(Sender);
}

void TFormMain::MenuAllClearClick(QObject*)
{
    ClearStatus();
    ClearTables();
    ListImage->Clear();
    FSavedImages = 0;
    FLinkCursor = 0;
    FImageCursor = 0;
}

void TFormMain::MsgBitBtn1OkClick(QObject*)
{
    DeleteSelectedFiles();
}

void TFormMain::Delete1Click(QObject*)
{
    DeleteSelectedFiles();
}
