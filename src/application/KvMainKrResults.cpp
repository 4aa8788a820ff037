// The result list: reading a line's path, the clear commands and the delete commands.
#include "KvMainKr.h"

#include "CodePage.h"
#include "KvCommon.h"
#include "KvResultLine.h"
#include "TListBox.h"

QByteArray TFormMain::GetListPath(int index) const
{
    return GetListFile(index).Path;
}

TResultFile TFormMain::GetListFile(int index) const
{
    // The line's data holds the TResultFile that AddResultLine stored; data of any other type
    // yields a default-constructed TResultFile.
    return ListImage->Data(index).value<TResultFile>();
}

void TFormMain::AddResultLine(const QString& date, qint64 size, const QByteArray& path, qsizetype rootLength)
{
    // With FileDirectoryRoot as the root length, the root ends just after the last slash: for
    // "a/b/c.jpg" lastIndexOf gives 3, so the root length is 4, and a path with no slash gets 0.
    if (rootLength == FileDirectoryRoot)
        rootLength = path.lastIndexOf('/') + 1;
    ListImage->Add(FormatResultLine(date, size, CodePage::FileNameText(path)).toUtf8(),
                   QVariant::fromValue(TResultFile{path, rootLength}));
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
    // Resetting FSavedImages here also resets the count that WithinLimits checks against the image
    // maximum.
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
    // Zeroing both cursors makes the next picks read the emptied tables from their first line.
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
