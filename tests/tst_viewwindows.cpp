// The view windows through the real main window: the single view reusing one window and sized
// by each picture after its first showing, the multiple view making a window per showing, the
// stretch switch, the placement stored at every close and read back at the next start, and the
// viewing of the image table's focus URL, downloaded from a server on 127.0.0.1 and shown by the
// display timer, which tries again until a picture loads.
#include "DialogDouble.h"
#include "FileFixture.h"
#include "HttpServer.h"
#include "KvApplication.h"
#include "KvCommon.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "KvView.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "THTTP.h"
#include "TImage.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using PictureFixture::Encoded;

constexpr int Timeout = 10000;

const QString Window = QStringLiteral("Window");

QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

QRect StoredPlacement()
{
    const auto value = [](const char* field) {
        return SettingsFixture::Read(Window, QStringLiteral("fmView.") + QLatin1String(field)).toInt();
    };
    return {value("Left"), value("Top"), value("Width"), value("Height")};
}

void StorePlacement(const QRect& placement)
{
    SettingsFixture::Write(Window, QStringLiteral("fmView.Left"), QString::number(placement.x()));
    SettingsFixture::Write(Window, QStringLiteral("fmView.Top"), QString::number(placement.y()));
    SettingsFixture::Write(Window, QStringLiteral("fmView.Width"), QString::number(placement.width()));
    SettingsFixture::Write(Window, QStringLiteral("fmView.Height"), QString::number(placement.height()));
}

// A new FormView as the program's start makes it: nothing preferred yet.
void RestartViewWindows()
{
    FreeViewWindows();
    delete FormView;
    ViewPreferredWidth = 0;
    ViewPreferredHeight = 0;
    FormView = new TFormView;
}

// The windows of the multiple view: every view window but FormView.
QList<TFormView*> ViewWindows()
{
    QList<TFormView*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* view = qobject_cast<TFormView*>(window);
        if (view && view != FormView)
            windows << view;
    }
    return windows;
}

bool Shown(QWidget* window)
{
    return QTest::qWaitForWindowExposed(window);
}

} // namespace

class TestViewWindows : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    HttpServer* FServer = nullptr;
    std::unique_ptr<DialogDouble> FDialogs;

    // Previews a picture of that size, as a click on its result line does.
    void Preview(int width, int height)
    {
        const QString path = FileFixture::Write(FDir.filePath(QStringLiteral("preview.jpg")), Encoded(width, height, "jpg"));
        FormMain->LoadPreviewImage(QFile::encodeName(path));
        QCOMPARE(FormMain->Image->Picture().Width(), width);
    }

    // An image-table line for the URL, the focus line.
    void FocusImageUrl(const QByteArray& url)
    {
        FormMain->UpdateImageTable(0, TFormMain::TableAdd, url, 0);
        FormMain->ImageLink->SetItemIndex(FormMain->ImageLink->Count() - 1);
    }

    // The display timer's periods since the case began.
    int FPeriods = 0;
    TNotifyEvent FTimerHandler;

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        QVERIFY(FDir.isValid());
        FServer = new HttpServer;
        QVERIFY(FServer->ok());
        InitializeApplication();
        CreateForms();
        FormMain->show();
        QVERIFY(Shown(FormMain));
        FTimerHandler = FormMain->TimerGazou->OnTimer;
        FormMain->TimerGazou->OnTimer = [this](QObject* sender) {
            ++FPeriods;
            FTimerHandler(sender);
        };
    }

    void cleanupTestCase()
    {
        DestroyForms();
        delete FServer;
    }

    void init()
    {
        SettingsFixture::Reset();
        FDialogs = std::make_unique<DialogDouble>();
        RestartViewWindows();
        FormMain->TimerGazou->SetInterval(0);
        FPeriods = 0;
        FormMain->Image->SetPicture(TPicture());
        FormMain->ClearTables();
        FormMain->PageControl1->setCurrentWidget(FormMain->TabList);
        FormSetting->EditDirectory->setText(FDir.path());
    }

    void cleanup()
    {
        FormMain->TimerGazou->SetInterval(0);
        if (FormMain->HTTP0->Busy())
            FormMain->HTTP0->Cancel();
        FDialogs.reset();
    }

    // The first showing is the window system's to place; the next picture sizes the window
    // where it is, its width the picture's + 10, its height the picture's + 64.
    void singleViewTwice()
    {
        StorePlacement({300, 200, 500, 400});
        RestartViewWindows();
        Preview(640, 480);
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        QCOMPARE(FormView->windowTitle(), QStringLiteral("Image (640 x 480)"));
        QCOMPARE(FormView->ScrollRanges(), QSize(640, 480));
        QVERIFY(FormView->pos() != QPoint(300, 200));
        QTRY_COMPARE(FormView->frameGeometry().size(), QSize(650, 544));
        const QPoint placed = FormView->pos();

        Preview(200, 100);
        FormMain->S3->trigger();
        QTRY_COMPARE(FormView->frameGeometry(), QRect(placed, QSize(210, 164)));
        QCOMPARE(FormView->windowTitle(), QStringLiteral("Image (200 x 100)"));
        QCOMPARE(FormView->ScrollRanges(), QSize(200, 100));
        QCOMPARE(FormView->Image1->Picture().Width(), 200);
        QVERIFY(ViewWindows().isEmpty());
        QVERIFY(FormMain->FSingleView);

        // A window smaller than the picture scrolls over it.
        FormView->resize(120, 90);
        auto* scroller = FormView->findChild<QScrollArea*>();
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 200 - scroller->viewport()->width());
        QCOMPARE(scroller->verticalScrollBar()->maximum(), 100 - scroller->viewport()->height());
    }

    // A closed view window comes back where it was, with the next picture's size; a minimised
    // one is restored.
    void shownAgainWhereItWas()
    {
        Preview(300, 200);
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        FormView->move(150, 120);
        QTRY_COMPARE(FormView->pos(), QPoint(150, 120));
        FormView->close();
        QVERIFY(!FormView->isVisible());
        Preview(100, 50);
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        QTRY_COMPARE(FormView->frameGeometry(), QRect(150, 120, 110, 114));

        FormView->showMinimized();
        FormMain->BtSingle->click();
        QCOMPARE(FormView->windowState() & Qt::WindowMinimized, Qt::WindowState(0));
    }

    // Each showing of the multiple view is a new window with its own picture; every one stays
    // until the end, FormView is not used.
    void multipleViewThrice()
    {
        const QList<QSize> sizes{{120, 80}, {90, 160}, {200, 50}};
        for (int i = 0; i < sizes.size(); ++i) {
            Preview(sizes[i].width(), sizes[i].height());
            if (i == 1)
                FormMain->M2->trigger();
            else
                FormMain->BtMulti->click();
        }
        const QList<TFormView*> windows = ViewWindows();
        QCOMPARE(windows.size(), 3);
        QVERIFY(!FormMain->FSingleView);
        QVERIFY(!FormView->isVisible());
        QStringList captions;
        for (TFormView* window : windows) {
            QVERIFY(Shown(window));
            const TPicture& picture = window->Image1->Picture();
            QCOMPARE(window->windowTitle(), QStringLiteral("Image (%1 x %2)").arg(picture.Width()).arg(picture.Height()));
            captions << window->windowTitle();
        }
        captions.sort();
        QCOMPARE(captions, (QStringList{"Image (120 x 80)", "Image (200 x 50)", "Image (90 x 160)"}));
        // Closing one only hides it.
        windows[0]->BitBtn1->click();
        QVERIFY(!windows[0]->isVisible());
        QCOMPARE(ViewWindows().size(), 3);
        QCOMPARE(ViewPreferredWidth, 210);
        QCOMPARE(ViewPreferredHeight, 94);
    }

    // The double clicks are the single view: on the result list the preview, on the image
    // table the download of the focus URL.
    void doubleClicks()
    {
        Preview(64, 48);
        FormMain->FSingleView = false;
        QTest::mouseDClick(FormMain->ListImage->viewport(), Qt::LeftButton);
        QVERIFY(Shown(FormView));
        QCOMPARE(FormView->windowTitle(), QStringLiteral("Image (64 x 48)"));
        QVERIFY(FormMain->FSingleView);

        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        FocusImageUrl(FServer->url("/double.jpeg"));
        QTest::mouseDClick(FormMain->ImageLink->viewport(), Qt::LeftButton);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("画像リストの画像ファイルを選択してください")});
    }

    // The focus URL of the image table, downloaded into the save directory's "0000" file with
    // the URL's own extension, captioned with the URL; the display timer stops once it shows.
    void imageTableUrl()
    {
        const QByteArray url = FServer->url("/pics/Photo.JPG");
        FServer->route("/pics/Photo.JPG", HttpResponse::Page(200, Encoded(320, 240, "jpg"), "image/jpeg"));
        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        FormMain->UpdateImageTable(0, TFormMain::TableAdd, FServer->url("/other.jpg"), 0);
        FocusImageUrl(url);
        FormMain->BtSingle->click();
        const QString file = FDir.filePath(QStringLiteral("0000.JPG"));
        QCOMPARE(FormMain->FSlotFile[0], file);
        QVERIFY(FormMain->FSlotIsImage[0]);
        QCOMPARE(FormMain->EditHttpURL->text(), QString::fromLatin1(url));
        QTRY_VERIFY_WITH_TIMEOUT(FormView->isVisible(), Timeout);
        QCOMPARE(FormView->windowTitle(), QString::fromLatin1(url) + QStringLiteral(" (320 x 240)"));
        QCOMPARE(FormMain->Image->Picture().Width(), 320);
        QCOMPARE(FormMain->TimerGazou->Interval(), 0);
        QCOMPARE(Status(0), QStringLiteral("画像表示完了"));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QVERIFY(QFile::exists(file));
        QCOMPARE(FServer->lastRequest().Path(), QByteArray("/pics/Photo.JPG"));
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    void refusedUrl_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow(".jpeg") << QByteArray("/a.jpeg");
        QTest::newRow("query after .jpg") << QByteArray("/a.jpg?size=2");
        QTest::newRow(".gif") << QByteArray("/a.gif");
    }
    // Only URLs ending in ".jpg" are viewed; nothing is fetched for the others.
    void refusedUrl()
    {
        QFETCH(QByteArray, path);
        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        FocusImageUrl(FServer->url(path));
        FormMain->FSlotFile[0] = QStringLiteral("before");
        const int requests = FServer->requestCount();
        FormMain->BtMulti->click();
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("画像リストの画像ファイルを選択してください")});
        QCOMPARE(FormMain->FSlotFile[0], QStringLiteral("before"));
        QVERIFY(!FormMain->HTTP0->Busy());
        QTest::qWait(50);
        QCOMPARE(FServer->requestCount(), requests);
        QVERIFY(ViewWindows().isEmpty());
    }

    // An empty image table has no focus line: the list index error in the standard error box.
    void emptyImageTable()
    {
        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        FormMain->BtSingle->click();
        QCOMPARE(FDialogs->Errors.size(), 1);
        QVERIFY2(FDialogs->Errors[0].startsWith(QStringLiteral("リストのインデックスが範囲を超えています")),
                 qPrintable(FDialogs->Errors[0]));
        QVERIFY(!FormView->isVisible());
        QVERIFY(!FormMain->HTTP0->Busy());
    }

    // An error page saved as ".jpg" does not show: the timer tries every period, silently,
    // through the stop button as well, until a later view brings a picture under that name.
    void errorPageKeepsTrying()
    {
        FServer->route("/missing.jpg", HttpResponse::Page(404, "<html><body>Not Found</body></html>"));
        FServer->route("/real.jpg", HttpResponse::Page(200, Encoded(150, 90, "jpg"), "image/jpeg"));
        FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
        FocusImageUrl(FServer->url("/missing.jpg"));
        FormMain->BtSingle->click();
        QTRY_COMPARE_WITH_TIMEOUT(FormMain->TimerGazou->Interval(), 200, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(FPeriods >= 3, Timeout);
        FormMain->BtStop->click();
        const int beforeStop = FPeriods;
        QTRY_VERIFY_WITH_TIMEOUT(FPeriods >= beforeStop + 2, Timeout);
        QVERIFY(!FormView->isVisible());
        QCOMPARE(FormMain->TimerGazou->Interval(), 200);
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
        QVERIFY(QFile(FDir.filePath(QStringLiteral("0000.jpg"))).size() > 0);

        FocusImageUrl(FServer->url("/real.jpg"));
        FormMain->BtSingle->click();
        QTRY_VERIFY_WITH_TIMEOUT(FormView->isVisible(), Timeout);
        QCOMPARE(FormView->windowTitle(), FServer->urlText("/real.jpg") + QStringLiteral(" (150 x 90)"));
        QCOMPARE(FormMain->TimerGazou->Interval(), 0);
        const int atEnd = FPeriods;
        QTest::qWait(450);
        QCOMPARE(FPeriods, atEnd);
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // An empty preview shows nothing, captioned with the size 0 x 0.
    void emptyPreview()
    {
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        QCOMPARE(FormView->windowTitle(), QStringLiteral("Image (0 x 0)"));
        QCOMPARE(FormView->ScrollRanges(), QSize(0, 0));
        QVERIFY(FormView->Image1->Picture().Empty());
    }

    // The stretch switch starts off, stays as the user left it in a reused window, and is not
    // stored.
    void stretchSwitch()
    {
        QVERIFY(!FormView->CheckStretch->isChecked());
        Preview(40, 30);
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        QVERIFY(!FormView->Image1->Stretch());
        FormView->CheckStretch->click();
        QVERIFY(FormView->Image1->Stretch());
        QCOMPARE(FormView->Image1->size(), FormView->Panel1->size());
        Preview(60, 30);
        FormMain->BtSingle->click();
        QVERIFY(FormView->Image1->Stretch());
        FormView->CheckStretch->click();
        QVERIFY(!FormView->Image1->Stretch());
        FormView->CheckStretch->click();
        FormView->close();
        QCOMPARE(SettingsFixture::Read(Window, QStringLiteral("fmView.Stretch")), QStringLiteral("<none>"));
        RestartViewWindows();
        QVERIFY(!FormView->CheckStretch->isChecked());
    }

    void closeStores_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("閉じる(&C)") << true;
        QTest::newRow("title bar") << false;
    }
    // Every close writes the four values; the next start reads them back, left and top by every
    // view window, width and height by FormView only.
    void closeStores()
    {
        QFETCH(bool, button);
        Preview(220, 120);
        FormMain->BtSingle->click();
        QVERIFY(Shown(FormView));
        FormView->move(70, 90);
        QTRY_COMPARE(FormView->pos(), QPoint(70, 90));
        const QRect shown = FormView->frameGeometry();
        QCOMPARE(shown, QRect(70, 90, 230, 184));
        if (button)
            FormView->BitBtn1->click();
        else
            QVERIFY(FormView->close());
        QVERIFY(!FormView->isVisible());
        QCOMPARE(StoredPlacement(), shown);

        RestartViewWindows();
        QCOMPARE(FormView->frameGeometry(), shown);
        ViewPreferredWidth = 150;
        ViewPreferredHeight = 100;
        TFormView* multiple = CreateViewWindow();
        QCOMPARE(multiple->frameGeometry(), QRect(shown.topLeft(), QSize(150, 100)));
    }
};

QTEST_MAIN(TestViewWindows)
#include "tst_viewwindows.moc"
