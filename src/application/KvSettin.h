#pragma once
// The settings dialog: every option of a search on four pages. The dialog keeps no copy of its
// values: the rest of the program reads its controls at the moment it needs a setting. It loads
// every value from the settings store when it is created and stores every value each time it
// closes; closing only hides it. It sets ProxyInUse and hands the proxy settings to the seven
// HTTP controls of the main window.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TMaskEdit;
class TRadioGroup;
class TStatusBar;

class TFormSetting : public QWidget {
    Q_OBJECT
public:
    // Builds the dialog and loads it (FormCreate), which hands the proxy settings to
    // FormMain->HTTP0 to HTTP6: FormMain must exist.
    explicit TFormSetting(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QAction* Close1;
    TStatusBar* StatusBar;
    QTabWidget* PageControl1;

    // "探索設定(WWW)"
    QWidget* TabWWW;
    QLineEdit* EditStartURL;
    TRadioGroup* RadioKekkaWWW;
    QLineEdit* EditMaxImage;
    QLineEdit* EditMaxURL;
    QLineEdit* EditUchikiri;
    QCheckBox* CheckGaibu;
    QCheckBox* CheckLinkMax;
    QLineEdit* EditLinkMax;
    QScrollBar* ScrollSpeed;
    QLabel* LabelSpeed;

    // "探索設定(HD)"
    QWidget* TabHD;
    QGroupBox* GroupStart;
    QLineEdit* EditStart;
    QPushButton* Button3;
    TRadioGroup* RadioKekka;

    // "画像設定"
    QWidget* TabGazou;
    QCheckBox* CheckFileSave;
    QGroupBox* GroupDirectory;
    QLineEdit* EditDirectory;
    QPushButton* Button4;
    QPushButton* Button7;
    QCheckBox* CheckDBSave;
    QGroupBox* GroupDB;
    QLineEdit* EditDB;
    QPushButton* Button5;
    QCheckBox* CheckJPEG;
    QCheckBox* CheckGIF;
    QCheckBox* CheckBMP;
    QCheckBox* CheckSize;
    QGroupBox* GroupSize;
    QLineEdit* EditMinSize;
    QLineEdit* EditMaxSize;
    QCheckBox* CheckHiritsu;
    QGroupBox* GroupHiritsu;
    TMaskEdit* EditHiritsu;

    // "ネットワーク"
    QWidget* TabNetwork;
    QCheckBox* CheckProxy;
    QLabel* LabelIP;
    QLineEdit* EditIPAddress;
    QLabel* LabelPort;
    QLineEdit* EditPort;
    QPushButton* Button6;
    QGroupBox* GroupHr;
    TMaskEdit* EditHeight;
    TMaskEdit* EditWidth;

    // The post-load steps: the visibility updates, the two forced options off and disabled,
    // the proxy hand-over.
    void RefreshSettingControls();
    // ProxyInUse from CheckProxy, then switch, host and port (or only the switch off) to
    // HTTP0 ... HTTP6 in order; a port that is no integer raises EConvertError after the first
    // control got its switch and host.
    void ApplyProxySettings();

    void UpdateLinkMaxVisibility();
    void UpdateDirectoryGroup();
    void UpdateDbGroup();
    void UpdateProxyFields();
    void UpdateSizeRatioGroups();

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void Close1Click(QObject* Sender);
    void CheckGaibuClick(QObject* Sender);
    void CheckFileSaveClick(QObject* Sender);
    void CheckDBSaveClick(QObject* Sender);
    void CheckProxyClick(QObject* Sender);
    void CheckSizeClick(QObject* Sender);
    void CheckHiritsuClick(QObject* Sender);
    void ScrollSpeedChange(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void EditLinkMaxChange(QObject* Sender);
    void EditMinSizeChange(QObject* Sender);
    void EditMaxSizeChange(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void BuildPageWWW();
    void BuildPageHD();
    void BuildPageGazou();
    void BuildPageNetwork();
    void BindHandlers();
    // Replaces the text of edit by fallback when it is no integer.
    static void KeepInteger(QLineEdit* edit, const QString& fallback);
};

extern TFormSetting* FormSetting;
