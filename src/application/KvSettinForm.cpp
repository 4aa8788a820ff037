// The settings dialog's window and its four pages.
#include "KvSettin.h"

#include "DesignFonts.h"
#include "TMaskEdit.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The dialog's fixed client size. DialogWidth is also the single width handed to the status bar.
constexpr int DialogWidth = 400;
constexpr int DialogHeight = 344;

// Sets the object name for lookup by name and returns the widget with its own type.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Places the label at left, top and sizes it to its caption.
QLabel* Label(const QString& caption, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Every edit is 20 pixels high; only position and width vary.
QLineEdit* Edit(const char* name, const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* edit = Named(new QLineEdit(text, parent), name);
    edit->setGeometry(left, top, width, 20);
    return edit;
}

// Sets the mask before the text, then the geometry, at the same 20-pixel height as Edit.
TMaskEdit* MaskEdit(const char* name, const QString& mask, const QString& text, QWidget* parent, int left, int top,
                    int width)
{
    auto* edit = Named(new TMaskEdit(parent), name);
    edit->SetEditMask(mask);
    edit->SetText(text);
    edit->setGeometry(left, top, width, 20);
    return edit;
}

// Check boxes are 18 pixels high, and buttons made by Button are 24.
QCheckBox* Check(const char* name, const QString& caption, QWidget* parent, int left, int top, int width)
{
    auto* box = Named(new QCheckBox(caption, parent), name);
    box->setGeometry(left, top, width, 18);
    return box;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent, int left, int top, int width)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(left, top, width, 24);
    return button;
}

QGroupBox* Group(const char* name, const QString& caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* group = Named(new QGroupBox(caption, parent), name);
    group->setGeometry(left, top, width, height);
    return group;
}

// Both result groups offer the same two choices and start on index 1, the second choice,
// "毎回クリアする".
TRadioGroup* KekkaGroup(const char* name, const QString& caption, QWidget* parent, int left, int top)
{
    auto* group = Named(new TRadioGroup(caption, parent), name);
    group->SetItems({QStringLiteral("結果を累積する"), QStringLiteral("毎回クリアする")});
    group->SetItemIndex(1);
    group->setGeometry(left, top, 180, 64);
    return group;
}

// The page is made without a parent; addTab hands it to the tab widget, which then owns it.
QWidget* Page(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* page = Named(new QWidget, name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

void TFormSetting::BuildForm()
{
    setObjectName(QStringLiteral("FormSetting"));
    setWindowTitle(QStringLiteral("ユーザー設定"));
    setFont(DesignFont(12));
    move(518, 105);
    // setFixedSize makes the minimum and maximum sizes equal, so the layout cannot resize the
    // dialog.
    setFixedSize(DialogWidth, DialogHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    Close1 = MainMenu1->addAction(QStringLiteral("閉じる(&C)"));
    Close1->setObjectName(QStringLiteral("Close1"));
    // setMenuBar puts the menu bar above the layout's items, outside the area holding the pages
    // and status bar.
    layout->setMenuBar(MainMenu1);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1, 1);
    // One panel as wide as the dialog. The handlers write only to panel 0.
    StatusBar = Named(new TStatusBar({DialogWidth}, this), "StatusBar");
    layout->addWidget(StatusBar);

    // Build order is tab order: WWW, HD, images, then network.
    BuildPageWWW();
    BuildPageHD();
    BuildPageGazou();
    BuildPageNetwork();
}

void TFormSetting::BuildPageWWW()
{
    TabWWW = Page(PageControl1, "TabWWW", QStringLiteral("探索設定(WWW)"));

    QGroupBox* start = Group("GroupBox1", QStringLiteral("開始ＵＲＬ"), TabWWW, 8, 6, 376, 50);
    // Coordinates inside a group box are relative to that group.
    EditStartURL = Edit("EditStartURL", QStringLiteral("http://"), start, 10, 20, 356);

    RadioKekkaWWW = KekkaGroup("RadioKekkaWWW", QStringLiteral("探索結果(WWW)"), TabWWW, 8, 64);

    QGroupBox* limits = Group("GroupBox2", QStringLiteral("探索打ち切り条件"), TabWWW, 196, 64, 188, 96);
    Label(QStringLiteral("画像数"), limits, 14, 23);
    EditMaxImage = Edit("EditMaxImage", QStringLiteral("20"), limits, 60, 20, 70);
    Label(QStringLiteral("件"), limits, 136, 23);
    Label(QStringLiteral("URL"), limits, 14, 47);
    EditMaxURL = Edit("EditMaxURL", QStringLiteral("100"), limits, 60, 44, 70);
    Label(QStringLiteral("件"), limits, 136, 47);
    EditUchikiri = Edit("EditUchikiri", QStringLiteral("20"), limits, 60, 68, 70);
    Label(QStringLiteral("秒"), limits, 136, 71);

    QGroupBox* links = Group("GroupBox3", QStringLiteral("リンク"), TabWWW, 8, 136, 180, 72);
    CheckGaibu = Check("CheckGaibu", QStringLiteral("外部リンクを追う"), links, 12, 20, 160);
    CheckLinkMax = Check("CheckLinkMax", QStringLiteral("リンク先MAXの設定"), links, 12, 44, 138);
    // Hidden until CheckGaibu is checked; UpdateLinkMaxVisibility then shows both this check box
    // and EditLinkMax.
    CheckLinkMax->setVisible(false);
    EditLinkMax = Edit("EditLinkMax", QStringLiteral("2"), links, 150, 43, 26);
    EditLinkMax->setVisible(false);

    QGroupBox* speed = Group("GroupBox4", QStringLiteral("探索速度"), TabWWW, 196, 168, 188, 64);
    Label(QStringLiteral("遅い"), speed, 12, 24);
    // With "遅い" at the left end and "速い" at the right, higher values sit at the faster end of the
    // range.
    ScrollSpeed = Named(new QScrollBar(Qt::Horizontal, speed), "ScrollSpeed");
    ScrollSpeed->setRange(1, 6);
    ScrollSpeed->setPageStep(1);
    // LabelSpeed's first text, "4", matches this value. The label is otherwise updated only by
    // valueChanged, which fires on a change.
    ScrollSpeed->setValue(4);
    // Focusable like the other controls, the arrow keys moving it the way they point.
    ScrollSpeed->setFocusPolicy(Qt::StrongFocus);
    ScrollSpeed->setInvertedControls(false);
    ScrollSpeed->setGeometry(40, 22, 108, 17);
    Label(QStringLiteral("速い"), speed, 154, 24);
    LabelSpeed = Named(new QLabel(QStringLiteral("4"), speed), "LabelSpeed");
    LabelSpeed->setGeometry(40, 42, 108, 16);
    LabelSpeed->setAlignment(Qt::AlignCenter);
    QPalette blue = LabelSpeed->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LabelSpeed->setPalette(blue);
}

void TFormSetting::BuildPageHD()
{
    TabHD = Page(PageControl1, "TabHD", QStringLiteral("探索設定(HD)"));

    GroupStart = Group("GroupStart", QStringLiteral("開始ディレクトリ"), TabHD, 8, 6, 376, 54);
    // Keeps "/" until Button3 puts the chooser's directory here.
    EditStart = Edit("EditStart", QStringLiteral("/"), GroupStart, 10, 22, 280);
    Button3 = Button("Button3", QStringLiteral("設定(&U)"), GroupStart, 298, 20, 68);

    RadioKekka = KekkaGroup("RadioKekka", QStringLiteral("探索結果"), TabHD, 8, 68);
}

void TFormSetting::BuildPageGazou()
{
    TabGazou = Page(PageControl1, "TabGazou", QStringLiteral("画像設定"));

    QGroupBox* save = Group("GroupBox5", QStringLiteral("画像の保存"), TabGazou, 8, 4, 376, 112);
    CheckFileSave = Check("CheckFileSave", QStringLiteral("ファイルへ保存する"), save, 10, 18, 160);
    // Has no caption. Its visibility follows CheckFileSave through UpdateDirectoryGroup.
    GroupDirectory = Group("GroupDirectory", QString(), save, 8, 36, 286, 40);
    Label(QStringLiteral("ディレクトリ"), GroupDirectory, 8, 13);
    EditDirectory = Edit("EditDirectory", QString(), GroupDirectory, 66, 10, 154);
    Button4 = Button("Button4", QStringLiteral("設定(&S)"), GroupDirectory, 226, 8, 54);
    // Button7 sits in the save group beside GroupDirectory, not inside it, so it stays visible
    // when that group is hidden.
    Button7 = Button("Button7", QStringLiteral("ﾃﾞｨﾚｸﾄﾘ作成"), save, 298, 44, 72);
    CheckDBSave = Check("CheckDBSave", QStringLiteral("DBへ保存する"), save, 10, 84, 106);
    GroupDB = Group("GroupDB", QString(), save, 118, 72, 252, 36);
    Label(QStringLiteral("DB名称"), GroupDB, 8, 12);
    EditDB = Edit("EditDB", QString(), GroupDB, 50, 9, 120);
    // Disabled, so its text changes only from code.
    EditDB->setEnabled(false);
    Button5 = Button("Button5", QStringLiteral("DB名称(&B)"), GroupDB, 176, 7, 72);
    // Starts hidden to match CheckDBSave, which starts unchecked and is forced off by
    // RefreshSettingControls.
    GroupDB->setVisible(false);

    QGroupBox* types = Group("GroupBox6", QStringLiteral("対象画像"), TabGazou, 8, 122, 100, 86);
    CheckJPEG = Check("CheckJPEG", QStringLiteral("JPEG"), types, 14, 20, 80);
    CheckJPEG->setChecked(true);
    CheckGIF = Check("CheckGIF", QStringLiteral("GIF"), types, 14, 41, 80);
    CheckBMP = Check("CheckBMP", QStringLiteral("BMP"), types, 14, 62, 80);

    QGroupBox* checks = Group("GroupBox7", QStringLiteral("画像サイズのチェック"), TabGazou, 116, 122, 268, 150);
    CheckSize = Check("CheckSize", QStringLiteral("サイズチェック"), checks, 10, 18, 160);
    // GroupSize and GroupHiritsu show and hide with CheckSize and CheckHiritsu through
    // UpdateSizeRatioGroups; the check boxes themselves stay visible.
    GroupSize = Group("GroupSize", QStringLiteral("ファイルサイズの範囲"), checks, 10, 36, 248, 44);
    // "5" and the "120" below are also the fallbacks that EditMinSizeChange and EditMaxSizeChange
    // restore after a non-integer entry.
    EditMinSize = Edit("EditMinSize", QStringLiteral("5"), GroupSize, 10, 17, 50);
    Label(QStringLiteral("KB ～"), GroupSize, 64, 20);
    EditMaxSize = Edit("EditMaxSize", QStringLiteral("120"), GroupSize, 104, 17, 50);
    Label(QStringLiteral("KB まで"), GroupSize, 158, 20);
    CheckHiritsu = Check("CheckHiritsu", QStringLiteral("比率チェック"), checks, 10, 84, 160);
    GroupHiritsu = Group("GroupHiritsu", QStringLiteral("縦横比率"), checks, 10, 102, 248, 42);
    Label(QStringLiteral("横／縦"), GroupHiritsu, 10, 19);
    EditHiritsu = MaskEdit("EditHiritsu", QStringLiteral("999"), QStringLiteral("200"), GroupHiritsu, 50, 16, 36);
    Label(QStringLiteral("％ まで"), GroupHiritsu, 92, 19);
}

void TFormSetting::BuildPageNetwork()
{
    TabNetwork = Page(PageControl1, "TabNetwork", QStringLiteral("ネットワーク"));

    QGroupBox* proxy = Group("GroupBox8", QStringLiteral("プロキシ・サーバー"), TabNetwork, 8, 6, 376, 98);
    CheckProxy = Check("CheckProxy", QStringLiteral("利用する"), proxy, 12, 20, 120);
    LabelIP = Named(Label(QStringLiteral("IP Address"), proxy, 32, 47), "LabelIP");
    // Both edits start with their own names as text. EditPort's text is not an integer, so
    // ApplyProxySettings with CheckProxy checked raises unless a value has replaced it.
    EditIPAddress = Edit("EditIPAddress", QStringLiteral("EditIPAddress"), proxy, 104, 44, 200);
    LabelPort = Named(Label(QStringLiteral("Port No."), proxy, 32, 71), "LabelPort");
    EditPort = Edit("EditPort", QStringLiteral("EditPort"), proxy, 104, 68, 70);
    // Placed on the page itself, below the proxy group, so UpdateProxyFields never hides it.
    Button6 = Button("Button6", QStringLiteral("更新(&U)"), TabNetwork, 300, 112, 84);

    GroupHr = Group("GroupHr", QStringLiteral("サイズ、比率の上限"), TabNetwork, 8, 150, 250, 52);
    Label(QStringLiteral("Height"), GroupHr, 10, 23);
    EditHeight = MaskEdit("EditHeight", QStringLiteral("9999"), QStringLiteral("1000"), GroupHr, 52, 20, 50);
    Label(QStringLiteral("Width"), GroupHr, 122, 23);
    EditWidth = MaskEdit("EditWidth", QStringLiteral("9999"), QStringLiteral("800 "), GroupHr, 162, 20, 50);
    GroupHr->setVisible(false);
}
