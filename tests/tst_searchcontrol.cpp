// The search control through the real main window: the checks of the search and collect
// commands, the search start, the start event for both targets, keep or clear at a Web start,
// the search end with its elapsed seconds (across midnight too), and the stop button.
#include "DialogDouble.h"
#include "KvApplication.h"
#include "KvElapsed.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "KvTableLine.h"
#include "SettingsFixture.h"
#include "TAnimate.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The time of day that the form sees. initTestCase points the form's TimeOfDay at TestClock, which
// returns this value, so cases set it before a start or a stop to fix the elapsed time. init sets
// it to 12:00.
QTime ClockNow;

QTime TestClock()
{
    return ClockNow;
}

// Reads the text of a panel of the main window's STB status bar through the global FormMain.
QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

// The six slot timers in slot order, so cases can set or check their intervals together.
QList<TTimer*> SlotTimers()
{
    return {FormMain->TimerF1, FormMain->TimerF2, FormMain->TimerF3,
            FormMain->TimerF4, FormMain->TimerF5, FormMain->TimerF6};
}

// Setting the flag alone does not switch the target; ApplySearchTarget must run after it.
void SetTarget(bool web)
{
    FormMain->FWebTarget = web;
    FormMain->ApplySearchTarget();
}

// The start event has run: the one-shot timer is stopped again and the start text is up.
bool Started()
{
    return FormMain->TimerTansaku->Interval() == 0 && !Status(0).isEmpty();
}

const QString StartUrl = QStringLiteral("http://127.0.0.1:8080/dir/index.html");
const QByteArray KnownUrl = "http://127.0.0.1/";

// One link table line as the form formats it: the number, the status word at index code of
// TableStatusWords, then the URL.
QByteArray LinkLine(int number, int code, const QByteArray& url)
{
    return FormatTableLine(number, TableStatusWords()[code], url);
}

} // namespace

class TestSearchControl : public QObject {
    Q_OBJECT

    DialogDouble* FDialogs = nullptr;

    // Results of an earlier search: two result lines (the first selected), an image line, a
    // link, moved cursors and counts.
    void EarlierResults()
    {
        FormMain->AddResultLine(QStringLiteral("02/11/05"), 1, "/one.jpg");
        FormMain->AddResultLine(QStringLiteral("02/11/05"), 2, "/two.jpg");
        FormMain->ListImage->SetSelected(0, true);
        FormMain->UpdateImageTable(0, 1, "http://127.0.0.1/a.jpg", 0);
        FormMain->UpdateLinkTable(0, 1, KnownUrl, 0);
        FormMain->UpdateLinkTable(0, 2, KnownUrl, 3);
        FormMain->FLinkCursor = 3;
        FormMain->FImageCursor = 2;
        FormMain->FSavedImages = 5;
        FormMain->FFoundCount = 7;
        FormMain->FListedCount = 4;
    }

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
        // From here on, every time of day that the form reads comes from ClockNow.
        FormMain->TimeOfDay = &TestClock;
        // The slots a Web start wakes never step here: their steps are another suite's.
        FormMain->SlotPeriod = 24 * 3600 * 1000;
        // The animation file comes from the build's binary directory. The start and stop checks
        // rely on its Active state.
        FormMain->Animate1->SetFileName(QStringLiteral(KELVRA_BIN_DIR "/cool.avi"));
    }

    void cleanupTestCase() { DestroyForms(); }

    void init()
    {
        // A fresh dialog double for each case, so the message and question lists start empty.
        FDialogs = new DialogDouble;
        SetDialogs(FDialogs);
        // Brings the shared form back to an idle, empty state: lists and logs cleared, any search
        // ended, and the status cleared.
        FormMain->MenuAllClearClick(nullptr);
        FormMain->EndSearch();
        FormMain->ClearStatus();
        // The slot timers are stopped and every slot is marked busy, so a case can see which slots
        // a start frees or wakes.
        for (TTimer* timer : SlotTimers())
            timer->SetInterval(0);
        FormMain->FSlotFree.fill(false);
        FormSetting->hide();
        // Item 1 clears earlier results at a Web start, as the "clear" row of webStartKeepOrClear
        // expects. The settings window is also hidden and put on its WWW page with file saving on.
        FormSetting->RadioKekkaWWW->SetItemIndex(1);
        FormSetting->RadioKekka->SetItemIndex(1);
        FormSetting->CheckFileSave->setChecked(true);
        FormSetting->PageControl1->setCurrentWidget(FormSetting->TabWWW);
        ClockNow = QTime(12, 0);
    }

    void cleanup()
    {
        // The form is detached from the double before the double is deleted.
        SetDialogs(nullptr);
        delete FDialogs;
    }

    void elapsedSeconds_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<int>("seconds");
        // ElapsedSeconds counts whole seconds and drops any remainder. For example, 10:00:00.500
        // to 10:00:02.499 is 1.999 s, giving 1.
        QTest::newRow("none") << QTime(10, 0) << QTime(10, 0) << 0;
        QTest::newRow("under a second") << QTime(10, 0) << QTime(10, 0, 0, 999) << 0;
        QTest::newRow("remainder dropped") << QTime(10, 0, 0, 500) << QTime(10, 0, 2, 499) << 1;
        QTest::newRow("an hour") << QTime(9, 30) << QTime(10, 30) << 3600;
        // An end earlier than the start counts as the next day: 23:59:50 to 0:00:10 is 20 s. An
        // end 1 ms before the start is 86 400 000 − 1 ms, giving 86399.
        QTest::newRow("across midnight") << QTime(23, 59, 50) << QTime(0, 0, 10) << 20;
        QTest::newRow("from midnight") << QTime(0, 0) << QTime(23, 59, 59, 999) << 86399;
        QTest::newRow("a moment back") << QTime(10, 0, 0, 1) << QTime(10, 0) << 86399;
    }
    void elapsedSeconds()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(int, seconds);
        QCOMPARE(ElapsedSeconds(start, end), seconds);
    }

    void emptyTargetBox_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("message");
        QTest::newRow("WWW") << true << "対象ＵＲＬを指定してください";
        QTest::newRow("hard disk") << false << "対象ディレクトリを指定してください";
    }
    void emptyTargetBox()
    {
        QFETCH(bool, web);
        QFETCH(QString, message);
        SetTarget(web);
        // The other target's box holds a text: only the box of the chosen target counts.
        FormMain->ComboURL->setEditText(web ? QString() : StartUrl);
        FormMain->ComboDirectory->setEditText(web ? QStringLiteral("/tmp") : QString());
        FormMain->STB->Panels(0)->SetText(QStringLiteral("before"));
        FormMain->MemoLog->Add("log");
        FormMain->FFollowLinks = false;
        // Both the J1 menu item and the search button are tried. Each shows the message, which
        // gives two.
        FormMain->J1->trigger();
        FormMain->BtTansaku->click();
        QCOMPARE(FDialogs->Messages, QStringList({message, message}));
        QCOMPARE(Status(0), QStringLiteral("before"));
        QCOMPARE(FormMain->MemoLog->Count(), 1);
        // Nothing of a start happened: the status, the log, the follow flag, the start timer, stop
        // image 9 and busy slot 1 are as init and this case left them.
        QVERIFY(!FormMain->FFollowLinks);
        QCOMPARE(FormMain->TimerTansaku->Interval(), 0);
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QVERIFY(!FormMain->FSlotFree[1]);
        // A text of blanks is not empty.
        FormMain->ComboURL->setEditText(QStringLiteral(" "));
        FormMain->ComboDirectory->setEditText(QStringLiteral(" "));
        FormMain->BtTansaku->click();
        QCOMPARE(FDialogs->Messages.size(), 2);
        // With blanks in the box the search starts, and no third message appears.
        QTRY_VERIFY(Started());
    }

    // The search start empties panels 0 to 5 of both bars and both logs, shows the red stop
    // sign, notes the time and frees every slot; the start event follows 10 ms later.
    void searchStart()
    {
        SetTarget(true);
        FormMain->ComboURL->setEditText(StartUrl);
        // The loop writes STA panels 0 to 6, and STB panels 0 to 5, with panel 5 written twice
        // because of the clamp. STA panel 6 then shows where the emptying stops.
        for (int i = 0; i <= 6; ++i) {
            FormMain->STB->Panels(qMin(i, 5))->SetText(QStringLiteral("b"));
            FormMain->STA->Panels(i)->SetText(QStringLiteral("a"));
        }
        FormMain->MemoLog->Add("log");
        FormMain->MemoError->Add("error");
        // The start time is read from the injected clock.
        ClockNow = QTime(8, 15, 30);
        FormMain->BtTansaku->click();
        for (int i = 0; i <= 5; ++i) {
            QCOMPARE(Status(i), QString());
            QCOMPARE(FormMain->STA->Panels(i)->Text(), QString());
        }
        QCOMPARE(FormMain->STA->Panels(6)->Text(), QStringLiteral("a"));
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        QCOMPARE(FormMain->MemoError->Count(), 0);
        // Stop image 8 while a search runs; the idle cases expect 9.
        QCOMPARE(FormMain->BtStop->ImageIndex(), 8);
        QCOMPARE(FormMain->FStartTime, QTime(8, 15, 30));
        for (int slot = 1; slot <= TFormMain::SlotCount; ++slot)
            QVERIFY(FormMain->FSlotFree[slot]);
        QVERIFY(FormMain->FFollowLinks);
        QVERIFY(FormMain->Animate1->Active());
        // The start event is armed on TimerTansaku at 10 ms. Started() waits until it has run and
        // stopped that timer.
        QCOMPARE(FormMain->TimerTansaku->Interval(), 10);
        QTRY_VERIFY(Started());
        QCOMPARE(Status(0), QStringLiteral("探索開始..."));
    }

    void webStartKeepOrClear_data()
    {
        QTest::addColumn<int>("kekka");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<QList<QByteArray>>("links");
        // Link lines hold the URL as Latin-1 bytes.
        const QByteArray start = StartUrl.toLatin1();
        QTest::newRow("keep") << 0 << StartUrl << false
                              << QList<QByteArray>{LinkLine(0, 3, KnownUrl), LinkLine(1, 0, start)};
        QTest::newRow("keep, start URL known") << 0 << QString::fromLatin1(KnownUrl) << false
                                               << QList<QByteArray>{LinkLine(0, 3, KnownUrl)};
        QTest::newRow("clear") << 1 << StartUrl << true << QList<QByteArray>{LinkLine(0, 0, start)};
        QTest::newRow("clear, start URL known") << 1 << QString::fromLatin1(KnownUrl) << true
                                                << QList<QByteArray>{LinkLine(0, 0, KnownUrl)};
        QTest::newRow("no item chosen clears") << -1 << StartUrl << true << QList<QByteArray>{LinkLine(0, 0, start)};
    }
    void webStartKeepOrClear()
    {
        QFETCH(int, kekka);
        QFETCH(QString, url);
        QFETCH(bool, clears);
        QFETCH(QList<QByteArray>, links);
        SetTarget(true);
        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        EarlierResults();
        FormSetting->RadioKekkaWWW->SetItemIndex(kekka);
        FormMain->ComboURL->setEditText(url);
        FormMain->BtTansaku->click();
        QTRY_VERIFY(Started());
        QCOMPARE(Status(0), QStringLiteral("探索開始..."));
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabList);
        QCOMPARE(FormMain->EditHttpURL->text(), url);
        // The start host keeps the port when the URL has one.
        QCOMPARE(FormMain->FStartHost, url == StartUrl ? QByteArray("127.0.0.1:8080") : QByteArray("127.0.0.1"));
        QList<QByteArray> lines;
        for (int i = 0; i < FormMain->MemoLink->Count(); ++i)
            lines << FormMain->MemoLink->Strings(i);
        QCOMPARE(lines, links);
        // In every row, the found and listed counts go to 0 and the result selection is dropped.
        // The lines, cursors and saved count survive only with keep.
        QCOMPARE(FormMain->FFoundCount, 0);
        QCOMPARE(FormMain->FListedCount, 0);
        QCOMPARE(FormMain->ListImage->Count(), clears ? 0 : 2);
        QCOMPARE(FormMain->ListImage->SelCount(), 0);
        QCOMPARE(FormMain->ImageLink->Count(), clears ? 0 : 1);
        QCOMPARE(FormMain->FLinkCursor, clears ? 0 : 3);
        QCOMPARE(FormMain->FImageCursor, clears ? 0 : 2);
        QCOMPARE(FormMain->FSavedImages, clears ? 0 : 5);
        // A Web search runs until its slots end it or the stop button does.
        QCOMPARE(FormMain->BtStop->ImageIndex(), 8);
        QCOMPARE(Status(5), QString());
    }

    void stopDuringWebSearch_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    void stopDuringWebSearch()
    {
        QFETCH(bool, menu);
        SetTarget(true);
        FormMain->ComboURL->setEditText(StartUrl);
        // Started at 23:59:50 and stopped at 0:00:10, so the elapsed time crosses midnight and
        // comes to 20 s.
        ClockNow = QTime(23, 59, 50);
        FormMain->BtTansaku->click();
        QTRY_VERIFY(Started());
        // The intervals are set after the start, so the stop can be seen to reset all six to 0.
        for (TTimer* timer : SlotTimers())
            timer->SetInterval(300);
        QVERIFY(!FormMain->FSlotFree[1]);
        // Slot 2 is marked busy by hand; the stop must leave it busy.
        FormMain->FSlotFree[2] = false;
        // Both crawl flags are set the other way, so the stop can be seen to restore them.
        FormMain->FSelectedOnly = true;
        FormMain->FFollowLinks = false;
        ClockNow = QTime(0, 0, 10);
        if (menu)
            FormMain->S2->trigger();
        else
            FormMain->BtStop->click();
        for (TTimer* timer : SlotTimers())
            QCOMPARE(timer->Interval(), 0);
        QCOMPARE(Status(0), QStringLiteral("探索中止"));
        QCOMPARE(Status(5), QStringLiteral("20 秒"));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QVERIFY(FormMain->FFollowLinks);
        QVERIFY(!FormMain->FSelectedOnly);
        QVERIFY(!FormMain->Animate1->Active());
        // The start woke slot 1; slot 3 stayed free.
        QVERIFY(!FormMain->FSlotFree[1]);
        QVERIFY(!FormMain->FSlotFree[2]);
        QVERIFY(FormMain->FSlotFree[3]);
    }

    // The search end that the slots reach shows "探索終了" and touches no timer.
    void searchEnd()
    {
        // Begins at init's 12:00. The end at 12:01:05.900 is 65.9 s later, shown as 65.
        FormMain->BeginSearch();
        FormMain->TimerF3->SetInterval(300);
        ClockNow = QTime(12, 1, 5, 900);
        FormMain->EndSearch();
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(Status(5), QStringLiteral("65 秒"));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        // Unlike the stop, the search end leaves TimerF3 at 300.
        QCOMPARE(FormMain->TimerF3->Interval(), 300);
    }

    void collectPreconditions_data()
    {
        QTest::addColumn<bool>("imageLine");
        QTest::addColumn<bool>("fileSave");
        QTest::addColumn<QString>("message");
        // When there is no image line, that message comes first whatever the saving setting.
        QTest::newRow("no image line") << false << true << "画像のURLがありません";
        QTest::newRow("no image line, saving off") << false << false << "画像のURLがありません";
        QTest::newRow("saving off") << true << false << "画像を保存するディレクトリを指定してください";
    }
    void collectPreconditions()
    {
        QFETCH(bool, imageLine);
        QFETCH(bool, fileSave);
        QFETCH(QString, message);
        SetTarget(true);
        if (imageLine)
            FormMain->UpdateImageTable(0, 1, "http://127.0.0.1/a.jpg", 0);
        FormSetting->CheckFileSave->setChecked(fileSave);
        FormMain->STB->Panels(0)->SetText(QStringLiteral("before"));
        FormMain->FImageCursor = 4;
        FormMain->BtSelect->click();
        QCOMPARE(FDialogs->Messages, QStringList{message});
        QCOMPARE(Status(0), QStringLiteral("before"));
        // A refused collect keeps the image cursor, the crawl flags and the idle state.
        QCOMPARE(FormMain->FImageCursor, 4);
        QVERIFY(FormMain->FFollowLinks);
        QVERIFY(!FormMain->FSelectedOnly);
        QCOMPARE(FormMain->TimerTansaku->Interval(), 0);
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        // Only the saving-off row opens the settings window, on its TabGazou page.
        QCOMPARE(FormSetting->isVisible(), imageLine);
        if (imageLine)
            QCOMPARE(FormSetting->PageControl1->currentWidget(), FormSetting->TabGazou);
    }

    // A collect fetches only selected image lines and follows no link until the search end.
    void collect_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    void collect()
    {
        QFETCH(bool, menu);
        SetTarget(true);
        // Keep (item 0) is chosen so that the start event leaves the image line and its selection
        // in place for the collect.
        FormSetting->RadioKekkaWWW->SetItemIndex(0);
        FormMain->ComboURL->setEditText(StartUrl);
        FormMain->UpdateImageTable(0, 1, "http://127.0.0.1/a.jpg", 0);
        FormMain->ImageLink->SetSelected(0, true);
        // The collect resets this cursor to 0.
        FormMain->FImageCursor = 1;
        if (menu)
            FormMain->T4->trigger();
        else
            FormMain->BtSelect->click();
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FormMain->FSelectedOnly);
        QVERIFY(!FormMain->FFollowLinks);
        QCOMPARE(FormMain->FImageCursor, 0);
        // The collect shows its own status at once. The start event then replaces it with the
        // search start text.
        QCOMPARE(Status(0), QStringLiteral("画像収集開始.."));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 8);
        QCOMPARE(FormMain->TimerTansaku->Interval(), 10);
        QTRY_COMPARE(Status(0), QStringLiteral("探索開始..."));
        QVERIFY(FormMain->FSelectedOnly);
        QVERIFY(!FormMain->FFollowLinks);
        QCOMPARE(FormMain->ImageLink->Count(), 1);
        QVERIFY(FormMain->ImageLink->Selected(0));
        // The stop resets both flags.
        FormMain->BtStop->click();
        QVERIFY(!FormMain->FSelectedOnly);
        QVERIFY(FormMain->FFollowLinks);
    }

    // A disk search ends inside the start event with the walk's result: the grey stop sign,
    // an empty panel 5, no "探索終了", the crawl flags as they were.
    void diskSearch_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("status");
        QTest::newRow("button") << false << 3 << "検索完了 : 3 件";
        QTest::newRow("menu item") << true << 1 << "検索完了 : 1 件";
        QTest::newRow("nothing found") << false << 0 << "検索該当なし";
    }
    void diskSearch()
    {
        QFETCH(bool, menu);
        QFETCH(int, pictures);
        QFETCH(QString, status);
        QTemporaryDir tree;
        for (int i = 0; i < pictures; ++i) {
            QFile file(tree.filePath(QStringLiteral("p%1.jpg").arg(i)));
            // Empty files with .jpg names are enough for the walk to list them.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SetTarget(false);
        FormMain->ComboDirectory->setEditText(tree.path());
        // Set beforehand to show that the disk search leaves this flag as it is.
        FormMain->FSelectedOnly = true;
        if (menu)
            FormMain->J1->trigger();
        else
            FormMain->BtTansaku->click();
        // Waits for the start event, which runs the walk and writes its result to panel 0. With 0
        // pictures, the not-found text appears.
        QTRY_COMPARE(Status(0), status);
        QCOMPARE(FormMain->ListImage->Count(), pictures);
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QCOMPARE(Status(5), QString());
        QVERIFY(!FormMain->Animate1->Active());
        QVERIFY(FormMain->FSelectedOnly);
        QVERIFY(FormMain->FFollowLinks);
        QCOMPARE(FormMain->TimerTansaku->Interval(), 0);
    }

    // The collect command on the hard-disk target walks the directory box, also an empty one.
    void collectOnHardDisk()
    {
        QTemporaryDir tree;
        QFile file(tree.filePath(QStringLiteral("p.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString before = QDir::currentPath();
        // With the directory box empty, the walk starts from the current directory. The case
        // therefore moves into the tree and restores the old directory before its last checks.
        QVERIFY(QDir::setCurrent(tree.path()));
        SetTarget(false);
        FormMain->ComboDirectory->setEditText(QString());
        // An image line lets the collect pass its image-line check on the disk target too.
        FormMain->UpdateImageTable(0, 1, "http://127.0.0.1/a.jpg", 0);
        FormMain->BtSelect->click();
        QTRY_COMPARE(Status(0), QStringLiteral("検索完了 : 1 件"));
        QDir::setCurrent(before);
        // Paths found from an empty directory box are relative to the current directory: "p.jpg".
        QCOMPARE(FormMain->GetListPath(0), QByteArray("p.jpg"));
        QVERIFY(FormMain->FSelectedOnly);
        // The collect's crawl flags stay as the collect set them after the disk walk.
        QVERIFY(!FormMain->FFollowLinks);
    }
};

QTEST_MAIN(TestSearchControl)
#include "tst_searchcontrol.moc"
