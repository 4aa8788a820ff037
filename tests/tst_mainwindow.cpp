// The main window: its first run, what it reads from and writes to the settings store, the
// search-target switch, the diagnostic view and the status bars.
#include "CaptionFit.h"
#include "DialogService.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvPlacement.h"
#include "SettingsFixture.h"
#include "MsgBtn.h"
#include "THTTP.h"
#include "THelp.h"
#include "TLineMemo.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

// Hidden pages keep their tabs, so indexOf still finds them; only their visibility changes.
bool TabShown(TFormMain& form, QWidget* page)
{
    return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page));
}

// The controls that follow the search target, checked together.
void VerifyTarget(TFormMain& form, bool web)
{
    // The flag, both combos, the label, the navigation buttons, both tool buttons and both menu
    // items must all agree. A mismatch in any one of them fails the check.
    QCOMPARE(form.FWebTarget, web);
    QCOMPARE(!form.ComboURL->isHidden(), web);
    QCOMPARE(!form.ComboDirectory->isHidden(), !web);
    QCOMPARE(form.LabelTaishou->text(), web ? QStringLiteral("　ＵＲＬ") : QStringLiteral("ﾃﾞｨﾚｸﾄﾘ"));
    QCOMPARE(form.BtWeb->isEnabled(), web);
    QCOMPARE(form.BtBack->isEnabled(), web);
    QCOMPARE(form.BtForward->isEnabled(), web);
    QCOMPARE(form.BtDirectory->isEnabled(), !web);
    QCOMPARE(form.ToolBtWWW->isChecked(), web);
    QCOMPARE(form.ToolBtHard->isChecked(), !web);
    QCOMPARE(form.MenuWWW->Checked(), web);
    QCOMPARE(form.MenuHard->Checked(), !web);
    // With nothing running the stop button shows image 9 for either target, so switching target
    // also undoes the 8 set by SetRunningIndicator(true).
    QCOMPARE(form.BtStop->ImageIndex(), 9);
    // Only the disk target forces the list page to be current; with the web target any page may be
    // shown.
    if (!web)
        QCOMPARE(form.PageControl1->currentWidget(), form.TabList);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeApplication(); }
    // Each test starts from an empty store. Tests write their values before constructing TFormMain
    // because the form reads the store while it is built.
    void init() { SettingsFixture::Reset(); }

    // With nothing stored the window uses its built-in placement and the disk target, with auto
    // display on. The HTTP and log tabs are hidden, STA is hidden, the system panel is 4 pixels
    // high, and the URL history is empty at position -1. The help file is the executable path plus
    // ".HLP".
    void firstRun()
    {
        TFormMain form;
        QCOMPARE(form.windowTitle(), QStringLiteral("ケルヴラ   (Kelvra)   Ver 1.0"));
        QCOMPARE(form.pos(), QPoint(343, 106));
        QCOMPARE(form.size(), QSize(672, 569));
        QVERIFY(form.ComboDirectory->currentText().isEmpty());
        QVERIFY(form.ComboURL->currentText().isEmpty());
        VerifyTarget(form, false);
        QVERIFY(form.CheckAutoDisp->isChecked());
        QVERIFY(!TabShown(form, form.TabHTTP));
        QVERIFY(!TabShown(form, form.TabLog));
        QVERIFY(TabShown(form, form.TabList));
        QVERIFY(form.STA->isHidden());
        QCOMPARE(form.PanelSystem->height(), 4);
        QCOMPARE(form.FUrlHistoryPos, -1);
        QVERIFY(form.FUrlHistory && form.FUrlHistory->isEmpty());
        QVERIFY(form.FFollowLinks);
        QVERIFY(!form.FSelectedOnly);
        QCOMPARE(ApplicationHelpFile(), QCoreApplication::applicationFilePath() + QStringLiteral(".HLP"));
    }

    // Only "1" selects the web target; "0", "7" and "yes" all give disk. Auto display follows "1"
    // as on and "0" or "7" as off, but the unparsable "on" leaves it checked. The auto display
    // rows use www "7", so their target is disk.
    void storedValues_data()
    {
        QTest::addColumn<QString>("www");
        QTest::addColumn<QString>("autoDisp");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("autoDispChecked");
        QTest::newRow("www 1") << "1" << "1" << true << true;
        QTest::newRow("www 0") << "0" << "1" << false << true;
        QTest::newRow("www 7") << "7" << "1" << false << true;
        QTest::newRow("www junk") << "yes" << "1" << false << true;
        QTest::newRow("autodisp 0") << "7" << "0" << false << false;
        QTest::newRow("autodisp 7") << "7" << "7" << false << false;
        QTest::newRow("autodisp junk") << "7" << "on" << false << true;
    }
    void storedValues()
    {
        QFETCH(QString, www);
        QFETCH(QString, autoDisp);
        QFETCH(bool, web);
        QFETCH(bool, autoDispChecked);
        SettingsFixture::Write(QStringLiteral("Setting"), QStringLiteral("fmDornel.ToolBtWWW"), www);
        SettingsFixture::Write(QStringLiteral("Setting"), QStringLiteral("fmDornel.AutoDisp"), autoDisp);
        TFormMain form;
        VerifyTarget(form, web);
        QCOMPARE(form.CheckAutoDisp->isChecked(), autoDispChecked);
    }

    // "-8" is taken as a negative x, and "0x10" is read as hex, giving a y of 16. The unparsable
    // height falls back to the default 569. The directory keeps its trailing space and its
    // non-ASCII characters.
    void storedPlacementAndTexts()
    {
        const QString window = QStringLiteral("Window");
        SettingsFixture::Write(window, QStringLiteral("fmDornel.Left"), QStringLiteral("-8"));
        SettingsFixture::Write(window, QStringLiteral("fmDornel.Top"), QStringLiteral("0x10"));
        SettingsFixture::Write(window, QStringLiteral("fmDornel.Width"), QStringLiteral("700"));
        SettingsFixture::Write(window, QStringLiteral("fmDornel.Height"), QStringLiteral("junk"));
        SettingsFixture::Write(window, QStringLiteral("fmDornel.Directory"), QStringLiteral("/tmp/画像 "));
        SettingsFixture::Write(window, QStringLiteral("fmDornel.URL"), QStringLiteral("http://127.0.0.1/"));
        TFormMain form;
        QCOMPARE(form.pos(), QPoint(-8, 16));
        QCOMPARE(form.size(), QSize(700, 569));
        QCOMPARE(form.ComboDirectory->currentText(), QStringLiteral("/tmp/画像 "));
        QCOMPARE(form.ComboURL->currentText(), QStringLiteral("http://127.0.0.1/"));
    }

    // A web target restored from the store enables Back and Forward even though the URL history is
    // still empty.
    void webTargetAtStartEnablesBackAndForward()
    {
        SettingsFixture::Write(QStringLiteral("Setting"), QStringLiteral("fmDornel.ToolBtWWW"), QStringLiteral("1"));
        TFormMain form;
        QVERIFY(form.BtBack->isEnabled());
        QVERIFY(form.BtForward->isEnabled());
        QVERIFY(form.FUrlHistory->isEmpty());
    }

    // Every click on any of the four switches turns the target to the other one.
    void switchingTarget_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("startWeb");
        for (const char* control : {"ToolBtWWW", "ToolBtHard", "MenuWWW", "MenuHard"}) {
            QTest::addRow("%s from disk", control) << QString::fromLatin1(control) << false;
            QTest::addRow("%s from web", control) << QString::fromLatin1(control) << true;
        }
    }
    // Disk is stored as "7", which storedValues shows is read as disk. The control is looked up by
    // object name: a TToolButton gets a mouse click, and anything else is a TMenuItem that is
    // triggered. Two actions must flip the target away from startWeb and back.
    void switchingTarget()
    {
        QFETCH(QString, control);
        QFETCH(bool, startWeb);
        SettingsFixture::Write(QStringLiteral("Setting"), QStringLiteral("fmDornel.ToolBtWWW"),
                               startWeb ? QStringLiteral("1") : QStringLiteral("7"));
        TFormMain form;
        form.show();
        VerifyTarget(form, startWeb);
        for (bool expected : {!startWeb, startWeb}) {
            if (auto* button = form.findChild<TToolButton*>(control))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                form.findChild<TMenuItem*>(control)->trigger();
            VerifyTarget(form, expected);
        }
    }

    // While the indicator runs the stop button shows image 8. Switching to disk must restore 9
    // along with all the disk-target controls.
    void switchingDuringWebSearchTurnsIndicatorGrey()
    {
        SettingsFixture::Write(QStringLiteral("Setting"), QStringLiteral("fmDornel.ToolBtWWW"), QStringLiteral("1"));
        TFormMain form;
        form.SetRunningIndicator(true);
        QCOMPARE(form.BtStop->ImageIndex(), 8);
        form.MenuHard->trigger();
        VerifyTarget(form, false);
        QCOMPARE(form.BtStop->ImageIndex(), 9);
    }

    // The window must be active for Alt+Y to reach it. QTRY_VERIFY polls because the button press
    // and release happen later in the event loop. The system pages and STA appear without changing
    // the current page, and the HTTP tab stays shown after switching to the web target.
    void altYShowsTheSystemPages()
    {
        TFormMain form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget* page = form.PageControl1->currentWidget();
        // The accelerator presses the button and releases it a moment later.
        QTest::keyClick(&form, Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(TabShown(form, form.TabHTTP));
        QVERIFY(TabShown(form, form.TabLog));
        QVERIFY(form.STA->isVisible());
        QCOMPARE(form.PageControl1->currentWidget(), page);
        form.MenuWWW->trigger();
        QVERIFY(TabShown(form, form.TabHTTP));
    }

    // ClearStatus blanks STB panels 0 to 5 and STA panels 0 to 5 and empties both memos. STA panel
    // 6 keeps its text.
    void clearStatusKeepsTheLastSlotPanel()
    {
        TFormMain form;
        for (int i = 0; i < 6; ++i)
            form.STB->Panels(i)->SetText(QStringLiteral("b%1").arg(i));
        for (int i = 0; i < 7; ++i)
            form.STA->Panels(i)->SetText(QStringLiteral("a%1").arg(i));
        form.MemoLog->Add(QStringLiteral("Found : x").toUtf8());
        form.MemoError->Add(QStringLiteral("打ち切り(URL) : y").toUtf8());
        form.ClearStatus();
        for (int i = 0; i < 6; ++i) {
            QVERIFY(form.STB->Panels(i)->Text().isEmpty());
            QVERIFY(form.STA->Panels(i)->Text().isEmpty());
        }
        QCOMPARE(form.STA->Panels(6)->Text(), QStringLiteral("a6"));
        QCOMPARE(form.MemoLog->Count(), 0);
        QCOMPARE(form.MemoError->Count(), 0);
    }

    // Every button, menu item, timer and HTTP control of the window has its handler, but the two
    // controls that have none: the button "HttpToHtml" and the box "自動表示", which the
    // downloaded-image filter reads.
    void everyControlHasItsHandler()
    {
        TFormMain form;
        const QList<TMenuItem*> items = form.findChildren<TMenuItem*>();
        // The exact count of 22 makes an added menu item without a handler fail here.
        QCOMPARE(items.size(), 22);
        for (TMenuItem* item : items)
            QVERIFY2(item->OnClick, qPrintable(item->objectName()));
        QStringList unbound;
        // disconnect returns true only if at least one connection from clicked to the form
        // existed, and it also removes those connections. The form is not clicked afterwards.
        // MsgBitBtn1 is checked through OnOkClick instead.
        for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            // The scroll buttons of the tab bar and the menu bar are Qt's own.
            const bool own = qobject_cast<QTabBar*>(button->parent()) || qobject_cast<QMenuBar*>(button->parent());
            // Disconnecting tells whether the button's click was bound to the window.
            if (!own && button != form.MsgBitBtn1
                && !QObject::disconnect(button, &QAbstractButton::clicked, &form, nullptr))
                unbound << button->objectName();
        }
        QCOMPARE(unbound, QStringList({QStringLiteral("Button2"), QStringLiteral("CheckAutoDisp")}));
        QVERIFY(form.MsgBitBtn1->OnOkClick);
        const QList<TTimer*> timers = form.findChildren<TTimer*>();
        // The counts (8 timers, 7 HTTP controls) are pinned so that a new control without its
        // handler is caught.
        QCOMPARE(timers.size(), 8);
        for (TTimer* timer : timers)
            QVERIFY2(timer->OnTimer, qPrintable(timer->objectName()));
        const QList<THTTP*> controls = form.findChildren<THTTP*>();
        QCOMPARE(controls.size(), 7);
        for (THTTP* control : controls)
            QVERIFY2(control->OnDocOutput, qPrintable(control->objectName()));
    }

    // The status texts are readable in their panels with the fonts we ship: drawn whole inside
    // the panel, condensed where the text is wider than the panel; only a text that would need
    // more than the narrowest condensing is cut.
    void statusTextsFitTheirPanels_data()
    {
        QTest::addColumn<int>("bar");   // 0 STB, 1 STA
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        const QStringList panel0{"探索開始...",       "画像収集開始..",   "探索終了",         "探索中止",
                                 "All Timer End",    "URL Max : 100",    "検索完了 : 12 件", "検索完了 : 1234 件",
                                 "検索該当なし",     "イメージ転送中",   "HTML ソース無し",  "削除完了 : 12 件",
                                 "削除完了 : 1234 件", "画像表示完了"};
        for (const QString& text : panel0)
            QTest::addRow("STB 0 %s", qPrintable(text)) << 0 << 0 << text << true;
        QTest::newRow("STB 1 links") << 0 << 1 << QStringLiteral("リンク : 1000件") << true;
        QTest::newRow("STB 2 images") << 0 << 2 << QStringLiteral("画像 : 1000件") << true;
        QTest::newRow("STB 3 bytes") << 0 << 3 << QStringLiteral("Bytes: 1234567") << true;
        QTest::newRow("STB 3 image limit") << 0 << 3 << QStringLiteral("Image Max : 20") << true;
        QTest::newRow("STB 5 seconds") << 0 << 5 << QStringLiteral("86399 秒") << true;
        QTest::newRow("STA 0") << 1 << 0 << QStringLiteral("No More Timer") << true;
        QTest::newRow("STA 1 slot") << 1 << 1 << QStringLiteral("IMAGE") << true;
        QTest::newRow("too long for any condensing") << 0 << 0 << QStringLiteral("検索完了 : 123456789 件") << false;
    }
    // TextRect and TextFont give the panel's text box and the font the bar chose. The text is
    // whole exactly when its advance in that font fits the box width. A text that already fits in
    // the bar's own font must not be stretched; otherwise the stretch lies between MinimumStretch
    // and 100.
    void statusTextsFitTheirPanels()
    {
        QFETCH(int, bar);
        QFETCH(int, panel);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        TFormMain form;
        // ShowSystemPages makes STA visible, so its panels have real geometry.
        form.ShowSystemPages();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TStatusBar& status = bar == 0 ? *form.STB : *form.STA;
        status.Panels(panel)->SetText(text);
        const QRect box = status.TextRect(panel);
        const QFont font = status.TextFont(panel);
        const QFontMetrics metrics(font);
        QCOMPARE(metrics.horizontalAdvance(text) <= box.width(), whole);
        if (QFontMetrics(status.font()).horizontalAdvance(text) <= box.width())
            QCOMPARE(font.stretch(), int(QFont::AnyStretch));
        else
            QVERIFY(font.stretch() >= TStatusBar::MinimumStretch && font.stretch() < 100);
        // Drawn with that font: a whole text's ink ends where the font says, a cut one at the
        // box's edge.
        const QImage image = status.grab().toImage();
        // The background is sampled at the box's top-left, just below the edge. A pixel counts as
        // ink when its grey level is more than 60 below that: with a background of 240, any pixel
        // under 180 is ink. inkRight ends as the rightmost ink column.
        const int background = qGray(image.pixel(box.left(), box.top() + 1));
        int inkRight = -1;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < background - 60)
                    inkRight = x;
        // (The bounding box may be a pixel or two wider than the ink of its last glyph.)
        const int expected = whole ? std::min(box.left() + metrics.boundingRect(text).right(), box.right()) : box.right();
        QVERIFY2(inkRight <= expected && inkRight >= expected - 3,
                 qPrintable(QStringLiteral("ink to %1, expected %2 in %3..%4").arg(inkRight).arg(expected).arg(box.left()).arg(box.right())));
    }

    // Every caption of the window can be read whole in the fonts we ship.
    void captionsAreWhole()
    {
        TFormMain form;
        form.ShowSystemPages();
        form.show();
        // Each page is shown so that its widgets are laid out before CutCaptions measures them.
        for (int page = 0; page < form.PageControl1->count(); ++page)
            form.PageControl1->widget(page)->show();
        QStringList cut = CutCaptions(form);
        // "System(&Y)" lies in the 4-pixel panel on purpose: only its accelerator reaches it.
        cut.removeIf([](const QString& entry) { return entry.startsWith(u"Button3 "); });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void closingWritesAllEightValues()
    {
        {
            // The inner block ends the form's life before the store is read. Disk is written as
            // "7", not "0", and the empty combos are written as empty strings.
            TFormMain form;
            form.show();
            form.close();
        }
        const QString window = QStringLiteral("Window");
        const QString setting = QStringLiteral("Setting");
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.Left")), QStringLiteral("343"));
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.Top")), QStringLiteral("106"));
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.Width")), QStringLiteral("672"));
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.Height")), QStringLiteral("569"));
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.Directory")), QString());
        QCOMPARE(SettingsFixture::Read(window, QStringLiteral("fmDornel.URL")), QString());
        QCOMPARE(SettingsFixture::Read(setting, QStringLiteral("fmDornel.ToolBtWWW")), QStringLiteral("7"));
        QCOMPARE(SettingsFixture::Read(setting, QStringLiteral("fmDornel.AutoDisp")), QStringLiteral("1"));
    }

    void closingStoresWhatTheUserChanged()
    {
        {
            // Clicking ToolBtWWW flips the disk default to web. Exit1 closes the window, and a new
            // form must restore every change. Size is compared on frameGeometry, the outer size
            // that SetOuterSize was given.
            TFormMain form;
            form.show();
            form.ComboURL->setEditText(QStringLiteral("http://example.invalid/a b"));
            form.ComboDirectory->setEditText(QStringLiteral("/srv/写真"));
            QTest::mouseClick(form.ToolBtWWW, Qt::LeftButton);
            form.CheckAutoDisp->setChecked(false);
            form.move(10, 20);
            SetOuterSize(form, {640, 480});
            form.Exit1->trigger();
        }
        TFormMain again;
        VerifyTarget(again, true);
        QVERIFY(!again.CheckAutoDisp->isChecked());
        QCOMPARE(again.ComboURL->currentText(), QStringLiteral("http://example.invalid/a b"));
        QCOMPARE(again.ComboDirectory->currentText(), QStringLiteral("/srv/写真"));
        QCOMPARE(again.pos(), QPoint(10, 20));
        QCOMPARE(again.frameGeometry().size(), QSize(640, 480));
    }

    // Message boxes carry the program's name as their title (a kind's own caption where the
    // kind has one); the windows' captions stay exactly their own, as no display name is set
    // for the window system to append to them.
    void messageBoxTitles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("message") << "message" << "Kelvra";
        QTest::newRow("error box") << "exception" << "Kelvra";
        QTest::newRow("custom dialog") << "custom" << "Kelvra";
        QTest::newRow("warning dialog") << "warning" << "警告";
    }
    void messageBoxTitles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QString shown;
        // Queued before the modal call, this runs inside the dialog's own event loop. It reads the
        // active QMessageBox's title and closes it. If no QMessageBox is active, shown stays empty
        // and the comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->windowTitle();
                box->done(0);
            }
        });
        if (kind == QLatin1String("message"))
            Dialogs().ShowMessage(QStringLiteral("text"));
        else if (kind == QLatin1String("exception"))
            Dialogs().ShowException(QStringLiteral("text"));
        else
            Dialogs().MessageDlg(QStringLiteral("text"), kind == QLatin1String("custom") ? mtCustom : mtWarning,
                                 {mbOK}, 0);
        QCOMPARE(shown, title);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The .moc include supplies the
// meta-object for this file's Q_OBJECT class.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
