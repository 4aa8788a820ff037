// The settings dialog through its real widgets: the load with its defaults and the handlers it
// fires, stored junk, the store at every close, the number checks, the visibility updates, the
// proxy hand-over to the main window's seven HTTP controls (once end to end through a real
// proxy), the directory buttons and the creation of the save directory.
#include "CaptionFit.h"
#include "DialogDouble.h"
#include "HttpServer.h"
#include "KvCommon.h"
#include "KvMainKr.h"
#include "KvSelDir.h"
#include "KvSettin.h"
#include "ProxyFixture.h"
#include "TDirectoryListBox.h"
#include "THTTP.h"
#include "TMaskEdit.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>

namespace {

// Section that holds window placement.
const QString Window = QStringLiteral("Window");
// Section that holds the dialog's option values, each under a "fmSetting." key.
const QString Setting = QStringLiteral("Setting");
// Milliseconds the end-to-end test waits for the document to arrive.
constexpr int Timeout = 10000;

// The seven HTTP controls of the main window that the proxy hand-over writes; FormMain must exist
// before this is called.
std::array<THTTP*, 7> HttpControls()
{
    return {FormMain->HTTP0, FormMain->HTTP1, FormMain->HTTP2, FormMain->HTTP3,
            FormMain->HTTP4, FormMain->HTTP5, FormMain->HTTP6};
}

// Sets switch, host and port on every control, so a test starts from a known proxy state and a
// partial hand-over can be seen.
void SetProxyOfAll(bool use, const QString& host, int port)
{
    for (THTTP* http : HttpControls()) {
        http->SetProxyUse(use);
        http->SetProxyHost(host);
        http->SetProxyPort(port);
    }
}

// Plants one value before the dialog is created; the dialog reads the store in its constructor.
void Store(const QString& section, const QString& name, const QString& value)
{
    TRegIniFile store(KelvraKey);
    store.WriteString(section, name, value);
    store.Free();
}

QString Stored(const QString& section, const QString& name)
{
    // The default "<missing>" marks a key never written, distinct from one stored as an empty
    // string.
    return TRegIniFile(KelvraKey).ReadString(section, name, QStringLiteral("<missing>"));
}

// What a control holds, as the store writes it.
QString StateOf(QWidget* control)
{
    // Masked boxes are tried first and read through Text(), which keeps blanks of unfilled
    // positions such as the one in "800 ".
    if (auto* mask = qobject_cast<TMaskEdit*>(control))
        return mask->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // A check box reads "1" when ticked and "7" when not, the two values the store holds for
    // switches.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("7");
    if (auto* bar = qobject_cast<QScrollBar*>(control))
        return QString::number(bar->value());
    if (auto* group = qobject_cast<TRadioGroup*>(control))
        return QString::number(group->ItemIndex());
    // Any other widget, or a name not found, gives a text no expected value uses, so the
    // comparison fails.
    return QStringLiteral("<no state>");
}

QString StatusText()
{
    // Text of the status bar's first panel, where the dialog reports what a button did.
    return FormSetting->StatusBar->Panels(0)->Text();
}

// Clears an edit box as the user does: select all, then Backspace.
void ClearByKeys(QLineEdit* edit)
{
    edit->setFocus();
    // Ctrl+A selects the whole text so one Backspace removes it through the box's own key
    // handling.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Presses a button of the directory chooser once it is up.
void PressInChooser(QPushButton* button)
{
    // Queued with a zero timer so it runs in the chooser's modal loop once the settings button has
    // opened it; the check makes sure the press goes to the chooser and not to another modal
    // window.
    QTimer::singleShot(0, button, [button] {
        QVERIFY(QApplication::activeModalWidget() == FormSelectDir);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

// FormMain and FormSelectDir live for the whole suite; FormSetting is built fresh by each test and
// deleted in cleanup, and init removes the store file so each test starts from the defaults.
class TestSettingsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogDouble> FDialogs;

    void CreateDialog()
    {
        // Because the dialog reads the store when constructed, deleting and rebuilding it acts as
        // the next program start; deleting nullptr on the first call does nothing.
        delete FormSetting;
        FormSetting = new TFormSetting;
    }

    QWidget* Control(const QString& name)
    {
        auto* control = FormSetting->findChild<QWidget*>(name);
        // A wrong name is logged and the caller gets nullptr.
        if (!control)
            qWarning("no control %s", qPrintable(name));
        return control;
    }

private slots:
    void initTestCase()
    {
        // Made once, because the dialog hands the proxy to the main window's controls and its
        // directory buttons open the chooser.
        FormMain = new TFormMain;
        FormSelectDir = new TFormSelectDir;
    }

    void cleanupTestCase()
    {
        // The dialog goes first, before the windows it works with.
        delete FormSetting;
        FormSetting = nullptr;
        delete FormSelectDir;
        FormSelectDir = nullptr;
        delete FormMain;
        FormMain = nullptr;
    }

    void init()
    {
        QFile::remove(TRegIniFile(KelvraKey).FileName());
        FDialogs = std::make_unique<DialogDouble>();
        // FormMain outlives each test, so its controls' proxy is reset here; otherwise one test's
        // hand-over would show in the next.
        SetProxyOfAll(false, QString(), 0);
    }

    void cleanup()
    {
        delete FormSetting;
        FormSetting = nullptr;
        FDialogs.reset();
    }

    void firstRunShowsTheDefaults()
    {
        CreateDialog();
        QCOMPARE(FormSetting->windowTitle(), QStringLiteral("ユーザー設定"));
        QCOMPARE(FormSetting->pos(), QPoint(518, 105));
        QCOMPARE(FormSetting->PageControl1->count(), 4);
        QCOMPARE(FormSetting->PageControl1->tabText(0), QStringLiteral("探索設定(WWW)"));
        QCOMPARE(FormSetting->PageControl1->tabText(1), QStringLiteral("探索設定(HD)"));
        QCOMPARE(FormSetting->PageControl1->tabText(2), QStringLiteral("画像設定"));
        QCOMPARE(FormSetting->PageControl1->tabText(3), QStringLiteral("ネットワーク"));

        // What a first run shows in each control: the width box holds "800 " with a blank in its
        // unfilled position, and the save directory defaults to the application's directory.
        const QList<QPair<QString, QString>> expected{
            {"EditStartURL", "http://"},
            {"RadioKekkaWWW", "0"},
            {"RadioKekka", "0"},
            {"ScrollSpeed", "4"},
            {"EditMaxImage", "20"},
            {"EditMaxURL", "100"},
            {"EditUchikiri", "20"},
            {"EditStart", "/"},
            {"CheckJPEG", "1"},
            {"CheckGIF", "7"},
            {"CheckBMP", "7"},
            {"CheckSize", "1"},
            {"EditMinSize", "5"},
            {"EditMaxSize", "120"},
            {"CheckHiritsu", "1"},
            {"EditHiritsu", "200"},
            {"CheckFileSave", "1"},
            {"EditDirectory", QCoreApplication::applicationDirPath()},
            {"CheckProxy", "7"},
            {"EditIPAddress", ""},
            {"EditPort", ""},
            {"CheckGaibu", "7"},
            {"CheckLinkMax", "1"},
            {"EditLinkMax", "3"},
            {"CheckDBSave", "7"},
            {"EditHeight", "1000"},
            {"EditWidth", "800 "},
        };
        for (const auto& [name, value] : expected)
            QCOMPARE(StateOf(Control(name)), value);

        QCOMPARE(FormSetting->LabelSpeed->text(), QStringLiteral("4"));
        QCOMPARE(FormSetting->RadioKekkaWWW->Button(0)->text(), QStringLiteral("結果を累積する"));
        QCOMPARE(FormSetting->RadioKekkaWWW->Button(1)->text(), QStringLiteral("毎回クリアする"));
        // The two forced options are greyed, and the boxes and groups that belong to unticked
        // options are hidden.
        QVERIFY(!FormSetting->CheckGaibu->isEnabled());
        QVERIFY(!FormSetting->CheckDBSave->isEnabled());
        QVERIFY(FormSetting->CheckLinkMax->isHidden());
        QVERIFY(FormSetting->EditLinkMax->isHidden());
        QVERIFY(FormSetting->GroupDB->isHidden());
        QVERIFY(FormSetting->GroupHr->isHidden());
        QVERIFY(!FormSetting->GroupDirectory->isHidden());
        QVERIFY(!FormSetting->GroupSize->isHidden());
        QVERIFY(!FormSetting->GroupHiritsu->isHidden());
        for (QWidget* field : {static_cast<QWidget*>(FormSetting->LabelIP), static_cast<QWidget*>(FormSetting->LabelPort),
                               static_cast<QWidget*>(FormSetting->EditIPAddress),
                               static_cast<QWidget*>(FormSetting->EditPort)})
            QVERIFY(field->isHidden());
        // The proxy switch is off both in ProxyInUse and in every HTTP control.
        QVERIFY(!ProxyInUse);
        for (THTTP* http : HttpControls())
            QVERIFY(!http->Proxy().Use);
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // What the user sets comes back at the next start, blanks of the masked boxes included.
    void secondRunShowsWhatTheFirstStored()
    {
        CreateDialog();
        FormSetting->show();
        // Moved after show, so the close stores this position; the negative left must come back
        // unchanged.
        FormSetting->move(-8, 30);
        FormSetting->EditStartURL->setText(QStringLiteral("http://example.com/ index"));
        QTest::mouseClick(FormSetting->RadioKekkaWWW->Button(1), Qt::LeftButton);
        FormSetting->ScrollSpeed->setValue(2);
        // An empty number box is stored and read back empty, with no default put in.
        FormSetting->EditMaxImage->setText(QString());
        FormSetting->EditStart->setText(QStringLiteral("/tmp"));
        FormSetting->CheckGIF->setChecked(true);
        FormSetting->CheckBMP->setChecked(true);
        FormSetting->CheckJPEG->setChecked(false);
        FormSetting->CheckFileSave->setChecked(false);
        // A negative minimum and a maximum below it are both kept; no range test runs at load.
        FormSetting->EditMinSize->setText(QStringLiteral("-3"));
        FormSetting->EditMaxSize->setText(QStringLiteral("2"));
        // The masked ratio box pads "50" with a blank to "50 ", which is what comes back.
        FormSetting->EditHiritsu->SetText(QStringLiteral("50"));
        FormSetting->CheckProxy->setChecked(true);
        FormSetting->EditIPAddress->setText(QStringLiteral("proxy.example"));
        FormSetting->EditPort->setText(QStringLiteral("3128"));
        // Closing stores every value; the next CreateDialog reads them back.
        FormSetting->close();
        QVERIFY(!FormSetting->isVisible());

        CreateDialog();
        QCOMPARE(FormSetting->pos(), QPoint(-8, 30));
        QCOMPARE(FormSetting->EditStartURL->text(), QStringLiteral("http://example.com/ index"));
        QCOMPARE(FormSetting->RadioKekkaWWW->ItemIndex(), 1);
        QCOMPARE(FormSetting->RadioKekka->ItemIndex(), 0);
        QCOMPARE(FormSetting->ScrollSpeed->value(), 2);
        QCOMPARE(FormSetting->LabelSpeed->text(), QStringLiteral("2"));
        QCOMPARE(FormSetting->EditMaxImage->text(), QString());
        QCOMPARE(FormSetting->EditStart->text(), QStringLiteral("/tmp"));
        QVERIFY(FormSetting->CheckGIF->isChecked());
        QVERIFY(FormSetting->CheckBMP->isChecked());
        QVERIFY(!FormSetting->CheckJPEG->isChecked());
        QVERIFY(!FormSetting->CheckFileSave->isChecked());
        // The save-directory group follows its unticked box at load, so that box's handler ran.
        QVERIFY(FormSetting->GroupDirectory->isHidden());
        QCOMPARE(FormSetting->EditMinSize->text(), QStringLiteral("-3"));
        QCOMPARE(FormSetting->EditMaxSize->text(), QStringLiteral("2"));
        QCOMPARE(FormSetting->EditHiritsu->Text(), QStringLiteral("50 "));
        QCOMPARE(FormSetting->EditWidth->Text(), QStringLiteral("800 "));
        QVERIFY(FormSetting->CheckProxy->isChecked());
        QVERIFY(ProxyInUse);
        QVERIFY(!FormSetting->EditIPAddress->isHidden());
        // The start hands the stored proxy to every HTTP control.
        for (THTTP* http : HttpControls()) {
            QVERIFY(http->Proxy().Use);
            QCOMPARE(http->Proxy().Host, QStringLiteral("proxy.example"));
            QCOMPARE(http->Proxy().Port, 3128);
        }
    }

    void storedJunkGivesSaneValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // Speed is kept between 1 and 6: 9 gives 6 and 0 gives 1; a text that is no number gives
        // the default 4, and "0x5" is read as hexadecimal 5.
        QTest::newRow("speed 9") << "fmSetting.Speed" << "9" << "ScrollSpeed" << "6";
        QTest::newRow("speed 0") << "fmSetting.Speed" << "0" << "ScrollSpeed" << "1";
        QTest::newRow("speed text") << "fmSetting.Speed" << "fast" << "ScrollSpeed" << "4";
        QTest::newRow("speed hex") << "fmSetting.Speed" << "0x5" << "ScrollSpeed" << "5";
        // A result index above the last button gives 1 and a negative one gives -1; a text gives
        // 0.
        QTest::newRow("result index 5") << "fmSetting.Kekka" << "5" << "RadioKekka" << "1";
        QTest::newRow("result index -4") << "fmSetting.KekkaWWW" << "-4" << "RadioKekkaWWW" << "-1";
        QTest::newRow("result index text") << "fmSetting.KekkaWWW" << "x" << "RadioKekkaWWW" << "0";
        // Number boxes fall back to their defaults for a text, for "12 " with its trailing blank
        // and for an empty value; the link limit becomes empty, not the 3 a first run shows.
        QTest::newRow("minimum size abc") << "fmSetting.MinSize" << "abc" << "EditMinSize" << "5";
        QTest::newRow("minimum size 12 blank") << "fmSetting.MinSize" << "12 " << "EditMinSize" << "5";
        QTest::newRow("maximum size empty") << "fmSetting.MaxSize" << "" << "EditMaxSize" << "120";
        QTest::newRow("link limit junk") << "fmSetting.LinkMax" << "many" << "EditLinkMax" << "";
        // "2" turns a switch off, and a text gives that box's default, on for CheckSize and off
        // for CheckGIF; the BMP box is also read from the key fmSetting.CheckBmp, and CheckGaibu
        // stays off though stored on.
        QTest::newRow("switch 2") << "fmSetting.CheckJpeg" << "2" << "CheckJPEG" << "7";
        QTest::newRow("switch text, default on") << "fmSetting.CheckSize" << "yes" << "CheckSize" << "1";
        QTest::newRow("switch text, default off") << "fmSetting.CheckGif" << "yes" << "CheckGIF" << "7";
        QTest::newRow("BMP read under its other spelling") << "fmSetting.CheckBmp" << "1" << "CheckBMP" << "1";
        QTest::newRow("forced off though stored on") << "fmSetting.CheckGaibu" << "1" << "CheckGaibu" << "7";
        // The ratio box keeps digits and three positions only: "1a2" becomes "12 " padded with a
        // blank, and "12345" becomes "123"; the width box keeps an inner blank and pads "8 0" to
        // "8 0 ".
        QTest::newRow("ratio with letters") << "fmSetting.Hiritsu" << "1a2" << "EditHiritsu" << "12 ";
        QTest::newRow("ratio too long") << "fmSetting.Hiritsu" << "12345" << "EditHiritsu" << "123";
        QTest::newRow("width with a blank inside") << "fmSetting.Width" << "8 0" << "EditWidth" << "8 0 ";
        // A plain text box stays empty, with no default put in.
        QTest::newRow("empty text stays empty") << "fmSetting.MaxURL" << "" << "EditMaxURL" << "";
    }
    void storedJunkGivesSaneValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        Store(Setting, name, stored);
        CreateDialog();
        QCOMPARE(StateOf(Control(control)), shown);
        // No stored value, however bad, raises an error box.
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // The forced options are off and greyed after any load, and their handlers ran.
    void forcedOptionsHideWhatTheyShow()
    {
        // Both stored on; the load forces them off and their handlers then hide what they would
        // show.
        Store(Setting, QStringLiteral("fmSetting.CheckDBSave"), QStringLiteral("1"));
        Store(Setting, QStringLiteral("fmSetting.CheckGaibu"), QStringLiteral("1"));
        CreateDialog();
        QVERIFY(!FormSetting->CheckDBSave->isChecked());
        QVERIFY(!FormSetting->CheckDBSave->isEnabled());
        QVERIFY(FormSetting->GroupDB->isHidden());
        QVERIFY(!FormSetting->CheckGaibu->isChecked());
        QVERIFY(FormSetting->CheckLinkMax->isHidden());
        QVERIFY(FormSetting->EditLinkMax->isHidden());
    }

    void closingWithoutChangeWritesEveryValue_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("閉じる(&C)") << true;
    }
    void closingWithoutChangeWritesEveryValue()
    {
        QFETCH(bool, byMenu);
        // Both stored on but written back as "7", since the load forced them off.
        Store(Setting, QStringLiteral("fmSetting.CheckGaibu"), QStringLiteral("1"));
        Store(Setting, QStringLiteral("fmSetting.CheckDBSave"), QStringLiteral("1"));
        CreateDialog();
        FormSetting->show();
        // The menu row triggers the Close1 action, the other closes the window directly; both
        // store the same values.
        if (byMenu)
            FormSetting->Close1->trigger();
        else
            FormSetting->close();
        QVERIFY(!FormSetting->isVisible());

        // A first-run dialog stores its design position and its outer frame size.
        QCOMPARE(Stored(Window, QStringLiteral("fmSetting.Left")), QStringLiteral("518"));
        QCOMPARE(Stored(Window, QStringLiteral("fmSetting.Top")), QStringLiteral("105"));
        QCOMPARE(Stored(Window, QStringLiteral("fmSetting.Width")), QString::number(FormSetting->frameGeometry().width()));
        QCOMPARE(Stored(Window, QStringLiteral("fmSetting.Height")), QString::number(FormSetting->frameGeometry().height()));
        const QList<QPair<QString, QString>> values{
            {"Speed", "4"},         {"Kekka", "0"},          {"KekkaWWW", "0"},
            {"Start", "/"},         {"StartURL", "http://"}, {"LinkMax", "3"},
            {"MaxURL", "100"},      {"MaxImage", "20"},      {"Uchikiri", "20"},
            {"CheckGaibu", "7"},    {"CheckLinkMax", "1"},   {"CheckProxy", "7"},
            {"CheckDBSave", "7"},   {"CheckJpeg", "1"},      {"CheckGif", "7"},
            {"CheckBmp", "7"},      {"CheckSize", "1"},      {"CheckHiritsu", "1"},
            {"CheckFileSave", "1"}, {"IPAddress", ""},       {"Port", ""},
            {"Directory", QCoreApplication::applicationDirPath()},
            {"Height", "1000"},     {"Width", "800 "},       {"Hiritsu", "200"},
            {"MaxSize", "120"},     {"MinSize", "5"},
        };
        // The list must hold all 27 keys, so an entry dropped from it fails here instead of
        // passing silently.
        QCOMPARE(values.size(), 27);
        for (const auto& [field, value] : values)
            QCOMPARE(Stored(Setting, QStringLiteral("fmSetting.") + field), value);
    }

    void numberChecksPutDefaultsBack_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("afterClearing");
        QTest::newRow("minimum size") << "EditMinSize" << "5";
        QTest::newRow("maximum size") << "EditMaxSize" << "120";
        QTest::newRow("link limit") << "EditLinkMax" << "";
    }
    void numberChecksPutDefaultsBack()
    {
        QFETCH(QString, control);
        QFETCH(QString, afterClearing);
        CreateDialog();
        FormSetting->show();
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        QVERIFY(edit);
        // The check runs whenever the text changes, by keys or by setText: clearing gives the
        // default, "-7" passes, "7x" gives the default; for the link limit that default is empty.
        edit->setText(QStringLiteral("42"));
        ClearByKeys(edit);
        QCOMPARE(edit->text(), afterClearing);
        // A negative number passes: there is no range test.
        edit->setText(QStringLiteral("-7"));
        QCOMPARE(edit->text(), QStringLiteral("-7"));
        edit->setText(QStringLiteral("7x"));
        QCOMPARE(edit->text(), afterClearing);
        // The boxes without a check keep whatever is typed.
        ClearByKeys(FormSetting->EditMaxURL);
        QTest::keyClicks(FormSetting->EditMaxURL, QStringLiteral("many"));
        QCOMPARE(FormSetting->EditMaxURL->text(), QStringLiteral("many"));
    }

    void maskedBoxesKeepBlanksOfUnfilledPositions()
    {
        CreateDialog();
        FormSetting->show();
        // The image page holds the ratio box; it is made current so the box can take focus and
        // keys.
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabGazou);
        TMaskEdit* ratio = FormSetting->EditHiritsu;
        ratio->setFocus();
        // Cursor to the end without selecting; Backspace on "200" leaves "20 ", the freed position
        // holding a blank.
        ratio->end(false);
        QTest::keyClick(ratio, Qt::Key_Backspace);
        QCOMPARE(ratio->Text(), QStringLiteral("20 "));
        // Letters do not go in.
        ratio->home(false);
        // From the start, "x" is refused and "9" replaces the first digit, so "20 " becomes "90 ".
        QTest::keyClicks(ratio, QStringLiteral("x9"));
        QCOMPARE(ratio->Text(), QStringLiteral("90 "));
        FormSetting->close();
        // The blank is stored as well, and the untouched width keeps its "800 ".
        QCOMPARE(Stored(Setting, QStringLiteral("fmSetting.Hiritsu")), QStringLiteral("90 "));
        QCOMPARE(Stored(Setting, QStringLiteral("fmSetting.Width")), QStringLiteral("800 "));
    }

    void checkBoxesShowAndHideTheirGroups_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("file save") << "CheckFileSave" << QStringList{"GroupDirectory"};
        QTest::newRow("size") << "CheckSize" << QStringList{"GroupSize"};
        QTest::newRow("ratio") << "CheckHiritsu" << QStringList{"GroupHiritsu"};
        QTest::newRow("proxy") << "CheckProxy" << QStringList{"LabelIP", "LabelPort", "EditIPAddress", "EditPort"};
    }
    void checkBoxesShowAndHideTheirGroups()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, shown);
        CreateDialog();
        FormSetting->show();
        auto* check = qobject_cast<QCheckBox*>(Control(box));
        QVERIFY(check);
        // Walks up from the box to its page in PageControl1 and makes that page current, so the
        // click lands on a visible box.
        for (QWidget* page = check->parentWidget(); page; page = page->parentWidget()) {
            if (FormSetting->PageControl1->indexOf(page) >= 0)
                FormSetting->PageControl1->setCurrentWidget(page);
        }
        // Two clicks tick and untick the box; after each, every listed widget is hidden exactly
        // when the box is unticked.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(check, Qt::LeftButton);
            for (const QString& name : shown)
                QCOMPARE(Control(name)->isHidden(), !check->isChecked());
        }
    }

    // Ticking the box changes ProxyInUse at once; the HTTP controls follow only on "更新(&U)".
    void proxyGoesToTheHttpControlsOnUpdate()
    {
        CreateDialog();
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabNetwork);
        // The first click ticks the box: ProxyInUse turns on at once, the controls not yet.
        QTest::mouseClick(FormSetting->CheckProxy, Qt::LeftButton);
        QVERIFY(ProxyInUse);
        for (THTTP* http : HttpControls())
            QVERIFY(!http->Proxy().Use);

        QTest::keyClicks(FormSetting->EditIPAddress, QStringLiteral("cache.example"));
        QTest::keyClicks(FormSetting->EditPort, QStringLiteral("8080"));
        // Button6 hands switch, host and the port read as an integer to all seven controls and
        // reports on the status bar.
        QTest::mouseClick(FormSetting->Button6, Qt::LeftButton);
        for (THTTP* http : HttpControls()) {
            QVERIFY(http->Proxy().Use);
            QCOMPARE(http->Proxy().Host, QStringLiteral("cache.example"));
            QCOMPARE(http->Proxy().Port, 8080);
        }
        QCOMPARE(StatusText(), QStringLiteral("プロキシ設定完了"));

        // Off hands over the switch only.
        FormSetting->StatusBar->Panels(0)->SetText(QString());
        QTest::mouseClick(FormSetting->CheckProxy, Qt::LeftButton);
        QVERIFY(!ProxyInUse);
        // With the box off only the switch goes over; host and port from before stay.
        QTest::mouseClick(FormSetting->Button6, Qt::LeftButton);
        for (THTTP* http : HttpControls()) {
            QVERIFY(!http->Proxy().Use);
            QCOMPARE(http->Proxy().Host, QStringLiteral("cache.example"));
            QCOMPARE(http->Proxy().Port, 8080);
        }
        QCOMPARE(StatusText(), QStringLiteral("プロキシ設定完了"));
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // A port that is no integer stops the hand-over at the first control, after its switch
    // and host, with the conversion error in the standard error box.
    void portThatIsNoIntegerStopsTheHandOver()
    {
        // Host "before" and port 1 make it visible how far a failing hand-over gets.
        SetProxyOfAll(false, QStringLiteral("before"), 1);
        Store(Setting, QStringLiteral("fmSetting.CheckProxy"), QStringLiteral("1"));
        Store(Setting, QStringLiteral("fmSetting.IPAddress"), QStringLiteral("cache.example"));
        // A blank inside makes the port no integer.
        Store(Setting, QStringLiteral("fmSetting.Port"), QStringLiteral("80 80"));
        CreateDialog();
        // The load reports the conversion error once, through the error box the double collects.
        QCOMPARE(FDialogs->Errors, QStringList{QStringLiteral("'80 80' は整数ではありません")});
        QVERIFY(FormSetting->CheckProxy->isChecked());
        QVERIFY(ProxyInUse);
        const auto controls = HttpControls();
        // The first control got switch and host, but its port kept 1; the other six are untouched.
        QVERIFY(controls[0]->Proxy().Use);
        QCOMPARE(controls[0]->Proxy().Host, QStringLiteral("cache.example"));
        QCOMPARE(controls[0]->Proxy().Port, 1);
        for (size_t i = 1; i < controls.size(); ++i) {
            QVERIFY(!controls[i]->Proxy().Use);
            QCOMPARE(controls[i]->Proxy().Host, QStringLiteral("before"));
        }

        // The same on "更新(&U)", and the status bar does not report success.
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabNetwork);
        // The update button behaves the same: "$" gives a second error, no success on the status
        // bar, and the second control still has its switch off.
        FormSetting->EditPort->setText(QStringLiteral("$"));
        QTest::mouseClick(FormSetting->Button6, Qt::LeftButton);
        QCOMPARE(FDialogs->Errors.size(), 2);
        QCOMPARE(FDialogs->Errors.last(), QStringLiteral("'$' は整数ではありません"));
        QVERIFY(StatusText().isEmpty());
        QVERIFY(!controls[1]->Proxy().Use);
    }

    // End to end: after "更新(&U)" a request of HTTP1 goes through a real proxy.
    void requestAfterUpdateGoesThroughTheProxy()
    {
        ProxyFixture proxy;
        // If the proxy can't start, its own error text becomes the failure message.
        QVERIFY2(proxy.start(), qPrintable(proxy.errorString()));
        HttpServer server;
        QVERIFY(server.ok());
        // The test server answers this one path with a 200 page.
        server.route("/page.html", HttpResponse::Page(200, "through the proxy"));

        CreateDialog();
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabNetwork);
        QTest::mouseClick(FormSetting->CheckProxy, Qt::LeftButton);
        QTest::keyClicks(FormSetting->EditIPAddress, proxy.host());
        QTest::keyClicks(FormSetting->EditPort, QString::number(proxy.port()));
        // Hand-over with the proxy's host and port as a user types them.
        QTest::mouseClick(FormSetting->Button6, Qt::LeftButton);
        QCOMPARE(StatusText(), QStringLiteral("プロキシ設定完了"));

        THTTP* http = FormMain->HTTP1;
        QByteArray received;
        bool ended = false;
        // FormMain lives across tests, so the old handler is put back; the lambda refers to the
        // locals received and ended and must be replaced before they go out of scope.
        const auto previous = http->OnDocOutput;
        http->OnDocOutput = [&](QObject*, TDocOutput* output) {
            // Data parts are appended; the end state sets the flag the wait polls.
            if (output->State == TDocOutput::icDocData)
                received += output->GetData();
            if (output->State == TDocOutput::icDocEnd)
                ended = true;
        };
        http->GetDoc(server.url("/page.html"));
        QTRY_VERIFY_WITH_TIMEOUT(ended, Timeout);
        http->OnDocOutput = previous;
        QCOMPARE(received, QByteArray("through the proxy"));
        QCOMPARE(server.requestCount(), 1);
        // One request reached the server with a Via header naming the proxy, and the proxy logged
        // a GET for the full URL, so the request passed through it.
        QVERIFY(server.lastRequest().Header("Via").contains(ProxyFixture::ViaName));
        QVERIFY(proxy.log().contains("GET " + server.url("/page.html")));
    }

    void scrollBarMovesTheSpeedLabel()
    {
        CreateDialog();
        FormSetting->show();
        QScrollBar* speed = FormSetting->ScrollSpeed;
        speed->setFocus();
        // An arrow key moves the speed by one, 4 to 5; two more stop at the maximum 6, and the
        // label follows each change.
        QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(speed->value(), 5);
        QCOMPARE(FormSetting->LabelSpeed->text(), QStringLiteral("5"));
        QTest::keyClick(speed, Qt::Key_Right);
        QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(speed->value(), 6);
        QCOMPARE(FormSetting->LabelSpeed->text(), QStringLiteral("6"));
    }

    void directoryButtonsTakeTheChoosersDirectory_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::newRow("start directory") << "Button3" << "EditStart";
        QTest::newRow("save directory") << "Button4" << "EditDirectory";
    }
    void directoryButtonsTakeTheChoosersDirectory()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).canonicalPath();
        CreateDialog();
        FormSetting->show();
        auto* push = qobject_cast<QPushButton*>(Control(button));
        auto* target = qobject_cast<QLineEdit*>(Control(edit));
        for (QWidget* page = push->parentWidget(); page; page = page->parentWidget()) {
            if (FormSetting->PageControl1->indexOf(page) >= 0)
                FormSetting->PageControl1->setCurrentWidget(page);
        }
        // The chooser is set to the temporary directory beforehand, so an OK gives that path.
        FormSelectDir->DirectoryListBox1->SetDirectory(path);
        const QString before = target->text();

        // Cancel leaves the box as it was.
        PressInChooser(FormSelectDir->Button1);
        QTest::mouseClick(push, Qt::LeftButton);
        QCOMPARE(target->text(), before);

        // OK: the box takes the chooser's directory.
        PressInChooser(FormSelectDir->Button2);
        QTest::mouseClick(push, Qt::LeftButton);
        QCOMPARE(target->text(), path);
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    void creatingTheSaveDirectory_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("hideGroup");
        QTest::addColumn<QString>("status");
        // A new directory is made even while its group is hidden; "." names the temporary
        // directory itself, which exists, so creating fails; "one/two" fails because one doesn't
        // exist.
        QTest::newRow("new directory") << "new" << false << "ディレクトリ作成完了";
        QTest::newRow("while the group is hidden") << "hidden" << true << "ディレクトリ作成完了";
        QTest::newRow("exists already") << "." << false << "ディレクトリ作成失敗";
        QTest::newRow("two levels below") << "one/two" << false << "ディレクトリ作成失敗";
    }
    void creatingTheSaveDirectory()
    {
        QFETCH(QString, relative);
        QFETCH(bool, hideGroup);
        QFETCH(QString, status);
        QTemporaryDir dir;
        // cleanPath turns the "." row into the temporary directory's own path.
        const QString path = QDir::cleanPath(dir.filePath(relative));
        const bool existed = QFileInfo(path).isDir();
        CreateDialog();
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabGazou);
        FormSetting->EditDirectory->setText(path);
        if (hideGroup)
            QTest::mouseClick(FormSetting->CheckFileSave, Qt::LeftButton);
        QCOMPARE(FormSetting->GroupDirectory->isHidden(), hideGroup);
        QTest::mouseClick(FormSetting->Button7, Qt::LeftButton);
        QCOMPARE(StatusText(), status);
        // The directory exists afterwards if it existed before or creation reported success.
        QCOMPARE(QFileInfo(path).isDir(), existed || status == QStringLiteral("ディレクトリ作成完了"));
        // A failed two-level creation leaves no partial "one" behind.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("one"))));
        // The outcome goes to the status bar, not into a message box.
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    // Every caption of the four pages can be read whole in the fonts we ship.
    void captionsAreWhole()
    {
        CreateDialog();
        FormSetting->show();
        // Pages other than the current one are shown too, so CutCaptions can check their captions.
        for (int page = 0; page < FormSetting->PageControl1->count(); ++page)
            FormSetting->PageControl1->widget(page)->show();
        const QStringList cut = CutCaptions(*FormSetting);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void creatingWithoutDirectoryAsksForOne()
    {
        CreateDialog();
        FormSetting->show();
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabGazou);
        // An empty directory box gets a message asking for one, and the status bar stays
        // untouched.
        FormSetting->EditDirectory->clear();
        QTest::mouseClick(FormSetting->Button7, Qt::LeftButton);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("ディレクトリを指定してください")});
        QVERIFY(StatusText().isEmpty());
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
