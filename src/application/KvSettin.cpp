// The settings dialog's handlers: visibility updates, number checks, the proxy hand-over, the
// directory buttons and the creation of the save directory.
#include "KvSettin.h"

#include "DialogService.h"
#include "Guard.h"
#include "IntConv.h"
#include "KvCommon.h"
#include "KvMainKr.h"
#include "KvSelDir.h"
#include "TDirectoryListBox.h"
#include "THTTP.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <filesystem>
#include <system_error>

// Null here. The rest of the program reaches the dialog's controls through this pointer.
TFormSetting* FormSetting = nullptr;

// A dialog-type window whose title bar keeps only the title and a close button, since
// CustomizeWindowHint drops the other buttons. It also carries a hint to keep its size fixed.
TFormSetting::TFormSetting(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    BuildForm();
    BindHandlers();
    // Handlers are bound before FormCreate, so each control that FormCreate changes runs its
    // handler as if the user had changed it.
    Guarded([this] { FormCreate(this); });
}

void TFormSetting::BindHandlers()
{
    using Handler = void (TFormSetting::*)(QObject*);
    const auto onClick = [this](QPushButton* button, Handler handler) {
        // button and handler are copied into the connection, and the button is passed on as
        // Sender.
        connect(button, &QPushButton::clicked, this, [=, this] { Guarded([=, this] { (this->*handler)(button); }); });
    };
    // A check box's handler runs whenever its state changes, also when the program sets it.
    const auto onToggle = [this](QCheckBox* box, Handler handler) {
        connect(box, &QCheckBox::toggled, this, [=, this] { Guarded([=, this] { (this->*handler)(box); }); });
    };
    const auto onChange = [this](QLineEdit* edit, Handler handler) {
        connect(edit, &QLineEdit::textChanged, this, [=, this] { Guarded([=, this] { (this->*handler)(edit); }); });
    };

    connect(Close1, &QAction::triggered, this, [this] { Guarded([this] { Close1Click(Close1); }); });
    onToggle(CheckGaibu, &TFormSetting::CheckGaibuClick);
    onToggle(CheckFileSave, &TFormSetting::CheckFileSaveClick);
    onToggle(CheckDBSave, &TFormSetting::CheckDBSaveClick);
    onToggle(CheckProxy, &TFormSetting::CheckProxyClick);
    onToggle(CheckSize, &TFormSetting::CheckSizeClick);
    onToggle(CheckHiritsu, &TFormSetting::CheckHiritsuClick);
    connect(ScrollSpeed, &QScrollBar::valueChanged, this,
            [this] { Guarded([this] { ScrollSpeedChange(ScrollSpeed); }); });
    onClick(Button3, &TFormSetting::Button3Click);
    onClick(Button4, &TFormSetting::Button4Click);
    onClick(Button6, &TFormSetting::Button6Click);
    onClick(Button7, &TFormSetting::Button7Click);
    onChange(EditLinkMax, &TFormSetting::EditLinkMaxChange);
    onChange(EditMinSize, &TFormSetting::EditMinSizeChange);
    onChange(EditMaxSize, &TFormSetting::EditMaxSizeChange);
}

void TFormSetting::closeEvent(QCloseEvent* event)
{
    Guarded([this] { FormClose(this); });
    event->accept();
}

void TFormSetting::Close1Click(QObject*)
{
    close();
}

void TFormSetting::RefreshSettingControls()
{
    UpdateLinkMaxVisibility();
    UpdateDirectoryGroup();
    UpdateDbGroup();
    UpdateProxyFields();
    UpdateSizeRatioGroups();
    // Unchecking after the updates still hides the link-limit fields and the DB group.
    // setChecked(false) on a checked box emits toggled, whose handler runs the update again.
    CheckGaibu->setEnabled(false);
    CheckGaibu->setChecked(false);
    CheckDBSave->setEnabled(false);
    CheckDBSave->setChecked(false);
    ApplyProxySettings();
}

void TFormSetting::ApplyProxySettings()
{
    ProxyInUse = CheckProxy->isChecked();
    // The seven pointers are read from FormMain on each call, so FormMain must exist whenever
    // proxy settings are applied.
    const std::array<THTTP*, 7> controls{FormMain->HTTP0, FormMain->HTTP1, FormMain->HTTP2, FormMain->HTTP3,
                                         FormMain->HTTP4, FormMain->HTTP5, FormMain->HTTP6};
    for (THTTP* http : controls) {
        if (ProxyInUse) {
            http->SetProxyUse(true);
            http->SetProxyHost(EditIPAddress->text());
            http->SetProxyPort(StrToInt(EditPort->text()));
        } else {
            http->SetProxyUse(false);
        }
    }
}

void TFormSetting::UpdateLinkMaxVisibility()
{
    CheckLinkMax->setVisible(CheckGaibu->isChecked());
    EditLinkMax->setVisible(CheckGaibu->isChecked());
}

void TFormSetting::UpdateDirectoryGroup()
{
    GroupDirectory->setVisible(CheckFileSave->isChecked());
}

void TFormSetting::UpdateDbGroup()
{
    GroupDB->setVisible(CheckDBSave->isChecked());
}

void TFormSetting::UpdateProxyFields()
{
    // Ticking the box changes ProxyInUse at once. The HTTP controls keep their old proxy until
    // ApplyProxySettings runs, through Button6 or RefreshSettingControls.
    ProxyInUse = CheckProxy->isChecked();
    LabelIP->setVisible(ProxyInUse);
    LabelPort->setVisible(ProxyInUse);
    EditIPAddress->setVisible(ProxyInUse);
    EditPort->setVisible(ProxyInUse);
}

void TFormSetting::UpdateSizeRatioGroups()
{
    GroupSize->setVisible(CheckSize->isChecked());
    GroupHiritsu->setVisible(CheckHiritsu->isChecked());
}

void TFormSetting::CheckGaibuClick(QObject*)
{
    UpdateLinkMaxVisibility();
}

void TFormSetting::CheckFileSaveClick(QObject*)
{
    UpdateDirectoryGroup();
}

void TFormSetting::CheckDBSaveClick(QObject*)
{
    UpdateDbGroup();
}

void TFormSetting::CheckProxyClick(QObject*)
{
    UpdateProxyFields();
}

void TFormSetting::CheckSizeClick(QObject*)
{
    UpdateSizeRatioGroups();
}

void TFormSetting::CheckHiritsuClick(QObject*)
{
    UpdateSizeRatioGroups();
}

void TFormSetting::ScrollSpeedChange(QObject*)
{
    LabelSpeed->setText(QString::number(ScrollSpeed->value()));
}

void TFormSetting::Button3Click(QObject*)
{
    // On any other result the edit keeps its text. The chooser itself stores its directory
    // whichever way it closes.
    if (FormSelectDir->ShowModal() == mrOk)
        EditStart->setText(FormSelectDir->DirectoryListBox1->Directory());
}

void TFormSetting::Button4Click(QObject*)
{
    if (FormSelectDir->ShowModal() == mrOk)
        EditDirectory->setText(FormSelectDir->DirectoryListBox1->Directory());
}

void TFormSetting::Button6Click(QObject*)
{
    // If ApplyProxySettings raises, the status text stays as it was.
    ApplyProxySettings();
    StatusBar->Panels(0)->SetText(QStringLiteral("プロキシ設定完了"));
}

void TFormSetting::Button7Click(QObject*)
{
    const QString directory = EditDirectory->text();
    if (directory.isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("ディレクトリを指定してください"));
        return;
    }
    // One directory only: an existing one or a missing parent is a failure.
    std::error_code error;
    // encodeName gives the path in the local 8-bit file-name encoding. The error_code overload
    // reports failure through its false result and error instead of throwing.
    const bool created = std::filesystem::create_directory(QFile::encodeName(directory).toStdString(), error);
    StatusBar->Panels(0)->SetText(created ? QStringLiteral("ディレクトリ作成完了") : QStringLiteral("ディレクトリ作成失敗"));
}

void TFormSetting::KeepInteger(QLineEdit* edit, const QString& fallback)
{
    // Setting the fallback fires textChanged again and re-enters the handler. The fallbacks "5"
    // and "120" are integers, so the loop stops there. Any non-integer keystroke replaces the
    // whole text; for example, "12a" becomes "5" in EditMinSize.
    if (!TryStrToInt(edit->text()))
        edit->setText(fallback);
}

void TFormSetting::EditLinkMaxChange(QObject*)
{
    KeepInteger(EditLinkMax, QString());
}

void TFormSetting::EditMinSizeChange(QObject*)
{
    KeepInteger(EditMinSize, QStringLiteral("5"));
}

void TFormSetting::EditMaxSizeChange(QObject*)
{
    KeepInteger(EditMaxSize, QStringLiteral("120"));
}
