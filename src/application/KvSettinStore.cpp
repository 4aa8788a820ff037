// The settings dialog's load from the settings store and its store at every close.
#include "KvSettin.h"

#include "KvCommon.h"
#include "KvPlacement.h"
#include "TMaskEdit.h"
#include "TRadioGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// The one section every key of this dialog lives in; each key carries its own "fmSetting." prefix.
const QString Setting = QStringLiteral("Setting");

// A switch is stored as 1 (on) or 7 (off) and is on exactly when it reads 1.
void ReadSwitch(QCheckBox* box, const QString& name, int defaultValue)
{
    // For example, a missing key with default 7 reads as 7, which is not 1, so the box is cleared;
    // a stored 0 clears it too.
    box->setChecked(SettingsStore->ReadInteger(Setting, name, defaultValue) == 1);
}

// Writes the pair ReadSwitch reads, so a box saved under a key and loaded again from that same key
// keeps its state.
void WriteSwitch(QCheckBox* box, const QString& name)
{
    SettingsStore->WriteInteger(Setting, name, box->isChecked() ? 1 : 7);
}

void ReadText(QLineEdit* edit, const QString& name)
{
    // The control's current text is the default, so a missing key leaves whatever the control
    // already shows.
    edit->setText(SettingsStore->ReadString(Setting, name, edit->text()));
}

void ReadText(TMaskEdit* edit, const QString& name)
{
    // The same rule for the masked edit, through its own SetText and Text.
    edit->SetText(SettingsStore->ReadString(Setting, name, edit->Text()));
}

void WriteText(QLineEdit* edit, const QString& name)
{
    // The text is stored as it stands, with no check of its contents.
    SettingsStore->WriteString(Setting, name, edit->text());
}

void WriteText(TMaskEdit* edit, const QString& name)
{
    SettingsStore->WriteString(Setting, name, edit->Text());
}

} // namespace

// Each value goes into its control as soon as it is read, and a control whose value changes
// runs its handler there and then: the order of the reads is the order of those handlers.
void TFormSetting::FormCreate(QObject*)
{
    // Every read below needs the store open; FreeSettingsStore releases it before
    // RefreshSettingControls runs.
    OpenSettingsStore();
    // Uses the same "fmSetting" prefix that WritePlacement uses at close.
    ReadPlacement(*this, QStringLiteral("fmSetting"), false);

    // Stored as item indexes; a missing key selects the first item.
    RadioKekka->SetItemIndex(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetting.Kekka"), 0));
    RadioKekkaWWW->SetItemIndex(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetting.KekkaWWW"), 0));

    // A missing key keeps the bar's current value as the default.
    ScrollSpeed->setValue(SettingsStore->ReadInteger(Setting, QStringLiteral("fmSetting.Speed"), ScrollSpeed->value()));
    // Read back from the bar and not from the store, so the label shows the value after the bar
    // has held it inside its range.
    LabelSpeed->setText(QString::number(ScrollSpeed->value()));

    ReadText(EditMaxURL, QStringLiteral("fmSetting.MaxURL"));
    ReadText(EditMaxImage, QStringLiteral("fmSetting.MaxImage"));
    ReadText(EditUchikiri, QStringLiteral("fmSetting.Uchikiri"));
    ReadText(EditStart, QStringLiteral("fmSetting.Start"));
    ReadText(EditStartURL, QStringLiteral("fmSetting.StartURL"));

    // The outside-link and link-limit switches are on when no key is stored.
    ReadSwitch(CheckGaibu, QStringLiteral("fmSetting.CheckGaibu"), 1);
    ReadSwitch(CheckLinkMax, QStringLiteral("fmSetting.CheckLinkMax"), 1);

    // Unlike ReadText, a missing key gives "3" whatever the box held before.
    EditLinkMax->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetting.LinkMax"), QStringLiteral("3")));

    ReadSwitch(CheckJPEG, QStringLiteral("fmSetting.CheckJpeg"), 1);
    // GIF and BMP start off, while JPEG, size and ratio start on.
    ReadSwitch(CheckGIF, QStringLiteral("fmSetting.CheckGif"), 7);
    ReadSwitch(CheckBMP, QStringLiteral("fmSetting.CheckBMP"), 7);
    ReadSwitch(CheckSize, QStringLiteral("fmSetting.CheckSize"), 1);
    ReadSwitch(CheckHiritsu, QStringLiteral("fmSetting.CheckHiritsu"), 1);

    // A missing key falls back to the folder the executable is in.
    EditDirectory->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetting.Directory"),
                                                     QCoreApplication::applicationDirPath()));

    ReadText(EditHeight, QStringLiteral("fmSetting.Height"));
    ReadText(EditWidth, QStringLiteral("fmSetting.Width"));
    ReadText(EditHiritsu, QStringLiteral("fmSetting.Hiritsu"));
    ReadText(EditMaxSize, QStringLiteral("fmSetting.MaxSize"));
    ReadText(EditMinSize, QStringLiteral("fmSetting.MinSize"));

    ReadSwitch(CheckFileSave, QStringLiteral("fmSetting.CheckFileSave"), 1);
    ReadSwitch(CheckDBSave, QStringLiteral("fmSetting.CheckDBSave"), 7);
    ReadSwitch(CheckProxy, QStringLiteral("fmSetting.CheckProxy"), 7);
    // Taken from the box only after its stored state has been loaded.
    ProxyInUse = CheckProxy->isChecked();

    // A missing address or port leaves the box empty.
    EditIPAddress->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetting.IPAddress"), QString()));
    EditPort->setText(SettingsStore->ReadString(Setting, QStringLiteral("fmSetting.Port"), QString()));
    FreeSettingsStore();

    // Runs last, once every control holds its loaded value.
    RefreshSettingControls();
}

// Writes back the keys FormCreate reads, each taken from its control's state at the time of the
// close; the writes do not depend on each other.
void TFormSetting::FormClose(QObject*)
{
    OpenSettingsStore();
    WritePlacement(*this, QStringLiteral("fmSetting"));

    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetting.Speed"), ScrollSpeed->value());
    // The radio groups are saved as item indexes, the same form FormCreate reads them in.
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetting.Kekka"), RadioKekka->ItemIndex());
    SettingsStore->WriteInteger(Setting, QStringLiteral("fmSetting.KekkaWWW"), RadioKekkaWWW->ItemIndex());
    WriteText(EditStart, QStringLiteral("fmSetting.Start"));
    WriteText(EditStartURL, QStringLiteral("fmSetting.StartURL"));
    // The link limit is saved as text, just as FormCreate reads it.
    WriteText(EditLinkMax, QStringLiteral("fmSetting.LinkMax"));
    WriteText(EditMaxURL, QStringLiteral("fmSetting.MaxURL"));
    WriteText(EditMaxImage, QStringLiteral("fmSetting.MaxImage"));
    WriteText(EditUchikiri, QStringLiteral("fmSetting.Uchikiri"));
    WriteSwitch(CheckGaibu, QStringLiteral("fmSetting.CheckGaibu"));
    WriteSwitch(CheckLinkMax, QStringLiteral("fmSetting.CheckLinkMax"));
    WriteSwitch(CheckProxy, QStringLiteral("fmSetting.CheckProxy"));
    WriteSwitch(CheckDBSave, QStringLiteral("fmSetting.CheckDBSave"));
    WriteSwitch(CheckJPEG, QStringLiteral("fmSetting.CheckJpeg"));
    WriteSwitch(CheckGIF, QStringLiteral("fmSetting.CheckGif"));
    WriteSwitch(CheckBMP, QStringLiteral("fmSetting.CheckBmp"));
    WriteSwitch(CheckSize, QStringLiteral("fmSetting.CheckSize"));
    WriteSwitch(CheckHiritsu, QStringLiteral("fmSetting.CheckHiritsu"));
    WriteSwitch(CheckFileSave, QStringLiteral("fmSetting.CheckFileSave"));
    // The address and port are stored as typed, with no check that they form an address or a
    // number.
    WriteText(EditIPAddress, QStringLiteral("fmSetting.IPAddress"));
    WriteText(EditPort, QStringLiteral("fmSetting.Port"));
    WriteText(EditDirectory, QStringLiteral("fmSetting.Directory"));
    WriteText(EditHeight, QStringLiteral("fmSetting.Height"));
    WriteText(EditWidth, QStringLiteral("fmSetting.Width"));
    WriteText(EditHiritsu, QStringLiteral("fmSetting.Hiritsu"));
    WriteText(EditMaxSize, QStringLiteral("fmSetting.MaxSize"));
    WriteText(EditMinSize, QStringLiteral("fmSetting.MinSize"));
    // Pairs with OpenSettingsStore at the start of the close.
    FreeSettingsStore();
}
