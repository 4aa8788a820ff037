/*
 * Builds the directory chooser's widgets, links its drive, directory, filter and file controls,
 * and routes every way of closing through done(). Construction lays out the controls, then loads
 * the placement and the last directory from the settings store. Each close first writes them back
 * and then ends the modal loop, so the store is current by the time ShowModal returns. Each show
 * refreshes the directory list before the window appears.
 */
#include "KvSelDir.h"

#include "DesignFonts.h"
#include "DialogService.h"
#include "Exceptions.h"
#include "Guard.h"
#include "KvCommon.h"
#include "KvPlacement.h"
#include "TDirectoryListBox.h"
#include "TDriveComboBox.h"
#include "TFileListBox.h"
#include "TFilterComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Null here. The settings dialog's directory buttons call through this pointer, so it must point
// to a chooser before they are pressed.
TFormSelectDir* FormSelectDir = nullptr;

namespace {

// These semicolon-separated patterns serve as both the file edit's first text and the file list's
// mask. They match the filter combo's first entry.
const QString ImageMask = QStringLiteral("*.jpg;*.gif;*.bmp");

} // namespace

TFormSelectDir::TFormSelectDir(QWidget* parent) : QDialog(parent)
{
    BuildForm();
    Guarded([this] { FormCreate(this); });
}

void TFormSelectDir::BuildForm()
{
    setObjectName(QStringLiteral("FormSelectDir"));
    setWindowTitle(QStringLiteral("ディレクトリ選択"));
    setFont(DesignFont(12));
    setSizeGripEnabled(false);
    // These are defaults only: ReadPlacement in FormCreate takes the current position and size as
    // its defaults and replaces them with stored values.
    move(105, 85);
    resize(328, 349);

    // Zero margins let the raised panel fill the dialog. Its children sit at fixed coordinates and
    // do not follow a resize.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = panel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);

    Label1 = new QLabel(QStringLiteral("＜対象ディレクトリ＞"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(12, 12);
    Label2 = new QLabel(QStringLiteral("＜ファイル＞"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(168, 12);

    FileEdit = new QLineEdit(ImageMask, Panel1);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setGeometry(164, 30, 140, 20);

    FileListBox1 = new TFileListBox(Panel1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(164, 55, 140, 203);
    FileListBox1->SetItemHeight(12);
    FileListBox1->SetMask(ImageMask);
    // The controls are chained: the file edit goes to the file list, the file list to the
    // directory list and the filter combo, and the directory list to the drive combo.
    FileListBox1->SetFileEdit(FileEdit);

    DirectoryListBox1 = new TDirectoryListBox(Panel1);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(12, 30, 140, 228);
    DirectoryListBox1->SetItemHeight(16);
    DirectoryListBox1->SetFileList(FileListBox1);

    DriveComboBox1 = new TDriveComboBox(Panel1);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(12, 266, 140, 20);
    DriveComboBox1->SetDirList(DirectoryListBox1);

    FilterComboBox1 = new TFilterComboBox(Panel1);
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    FilterComboBox1->setGeometry(164, 265, 140, 20);
    // Descriptions and patterns alternate, separated by '|'. There are five entries, and the first
    // has the same patterns as ImageMask.
    FilterComboBox1->SetFilter(QStringLiteral(
        "Image Files (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp|JPEG Files (*.jpg)|*.jpg|Gif Files (*.gif)|*.gif|"
        "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"));
    FilterComboBox1->SetFileList(FileListBox1);

    Button2 = new QPushButton(QStringLiteral("閉じる(&C)"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(68, 292, 75, 25);
    Button1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(184, 292, 75, 25);
    // Neither button is the default: Enter opens a directory in the list, it does not close.
    for (QPushButton* button : {Button2, Button1}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(Button2); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
}

int TFormSelectDir::ShowModal()
{
    return exec();
}

void TFormSelectDir::FormCreate(QObject*)
{
    OpenSettingsStore();
    const QString window = QStringLiteral("Window");
    ReadPlacement(*this, QStringLiteral("fmSelectDir"));
    const QString directory = SettingsStore->ReadString(window, QStringLiteral("fmSelectDir.Directory"), QString());
    // The store is released before SetDirectory runs, so an exception from SetDirectory cannot
    // leave the store open.
    FreeSettingsStore();
    // A stored directory that no longer opens leaves the list where it started.
    try {
        DirectoryListBox1->SetDirectory(directory);
    } catch (const Exception&) {
    }
}

void TFormSelectDir::FormClose(QObject*)
{
    OpenSettingsStore();
    const QString window = QStringLiteral("Window");
    WritePlacement(*this, QStringLiteral("fmSelectDir"));
    // FormClose runs on every close, so the directory shown is stored on cancel as well as on
    // mrOk.
    SettingsStore->WriteString(window, QStringLiteral("fmSelectDir.Directory"), DirectoryListBox1->Directory());
    FreeSettingsStore();
}

void TFormSelectDir::Button2Click(QObject*)
{
    done(mrOk);
}

void TFormSelectDir::Button1Click(QObject*)
{
    done(mrCancel);
}

void TFormSelectDir::done(int result)
{
    // The store is written before QDialog::done ends exec, so anything read from it after
    // ShowModal returns already holds the new values.
    Guarded([this] { FormClose(this); });
    QDialog::done(result);
}

void TFormSelectDir::reject()
{
    // QDialog::reject would end with Rejected. Routing Escape and the close box through
    // done(mrCancel) gives ShowModal mrCancel instead, and also stores the placement and
    // directory.
    done(mrCancel);
}

void TFormSelectDir::showEvent(QShowEvent* event)
{
    // Directories and files may have come or gone since the chooser was last shown.
    DirectoryListBox1->Refresh();
    QDialog::showEvent(event);
}
