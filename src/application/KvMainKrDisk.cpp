// The hard-disk search: choosing the root, the most-recent-first list of the directory box (the
// URL box keeps its list by the same rule), and the walk that lists every file of the wanted
// image types below the root, depth first.
#include "KvMainKr.h"

#include "DialogService.h"
#include "KvDiskWalk.h"
#include "KvSelDir.h"
#include "KvSettin.h"
#include "TDirectoryListBox.h"
#include "TListBox.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

void TFormMain::BtDirectoryClick(QObject*)
{
    if (FormSelectDir->ShowModal() != mrOk)
        return;
    const QString directory = FormSelectDir->DirectoryListBox1->Directory();
    FormSetting->EditStart->setText(directory);
    FRecordHistory = true;
    AddDirectoryHistory(directory);
    ComboDirectory->setEditText(directory);
}

void TFormMain::D1Click(QObject*)
{
    BtDirectoryClick(nullptr);
}

void TFormMain::AddDirectoryHistory(const QString& directory)
{
    AddRecentEntry(*ComboDirectory, directory);
}

void TFormMain::AddRecentEntry(QComboBox& box, const QString& text)
{
    if (!FRecordHistory)
        return;
    // Moving entries of an editable box would replace the text being typed.
    const QString typed = box.currentText();
    QString entry = text;
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            entry = box.itemText(i);
            box.removeItem(i);
            break;
        }
    }
    box.insertItem(0, entry);
    box.setEditText(typed);
}

void TFormMain::RunDiskSearch()
{
    if (FormSetting->RadioKekka->ItemIndex() == 1) {
        ListImage->Clear();
        FListedCount = 0;
        FFoundCount = 0;
    }
    StartDirectorySearch();
    if (FFoundCount == 0) {
        STB->Panels(0)->SetText(QStringLiteral("検索該当なし"));
    } else {
        PageControl1->setCurrentWidget(TabList);
        STB->Panels(0)->SetText(QStringLiteral("検索完了 : %1 件").arg(FFoundCount));
    }
}

void TFormMain::StartDirectorySearch()
{
    FRootDir = DiskRootDir(ComboDirectory->currentText());
    FRootPath = QFile::encodeName(FRootDir);
    FFoundCount = 0;
    FListedCount = 0;
    FExtJpg = FormSetting->CheckJPEG->isChecked() ? QStringLiteral(".jpg") : QString();
    FExtGif = FormSetting->CheckGIF->isChecked() ? QStringLiteral(".gif") : QString();
    FExtBmp = FormSetting->CheckBMP->isChecked() ? QStringLiteral(".bmp") : QString();
    FExtFilter = {FExtJpg.toLatin1(), FExtGif.toLatin1(), FExtBmp.toLatin1()};
    SearchDirectory(QByteArrayLiteral("*.*"));
}

void TFormMain::SearchDirectory(const QByteArray& mask)
{
    const QByteArray directory = MaskDirectory(mask);
    TDirectorySearch search(FRootPath + directory);
    QByteArrayView name;
    TDirectorySearch::EntryKind kind;
    while (search.Next(name, kind)) {
        if (kind == TDirectorySearch::ekDirectory) {
            // "." and "..", and every directory whose name begins with a point, stay out.
            if (!name.startsWith('.'))
                SearchDirectory(QByteArray(directory).append(name).append("/*.*"));
        } else if (kind == TDirectorySearch::ekFile && IsWantedExtension(name, FExtFilter)) {
            ++FFoundCount;
            AddFoundFile(QByteArray(directory).append(name));
        }
    }
}

void TFormMain::AddFoundFile(const QByteArray& path)
{
    // One open gives both the size and the date.
    const QByteArray fileName = FRootPath + path;
    const TFileFacts facts = ReadFileFacts(fileName);
    AddResultLine(WriteDateText(facts.WriteTime), facts.Size, fileName, FRootPath.size());
    ++FListedCount;
}

qint64 TFormMain::MeasureFileSize(const QString& fileName)
{
    return ReadFileFacts(QFile::encodeName(fileName)).Size;
}
