// The download slots through the real main window against a server on 127.0.0.1: waking and
// the ramp-up to the set number of slots, the steps of the six states, the cut-off, the limits,
// the picks (images first, links of the start host only, selected lines when collecting), the
// numbered files, the ends with and without data, the user's stop, the search's own end and an
// error inside a step. Most cases step the slots by hand (their own period is then a day, so no
// timer steps them); the crawls that run by themselves use a period of a few milliseconds.
#include "CodePage.h"
#include "Compression.h"
#include "DialogDouble.h"
#include "HttpServer.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "KvTableLine.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "THTTP.h"
#include "TImage.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using Form = TFormMain;

// A period no timer reaches during a case: the case steps the slots itself.
constexpr int ByHand = 24 * 3600 * 1000;
// The period of the crawls that run by themselves.
constexpr int Quick = 2;
constexpr int CrawlTimeout = 30000;

QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

QString SlotStatus(int panel)
{
    return FormMain->STA->Panels(panel)->Text();
}

// One step of slot s, as its timer makes it.
void Tick(int s)
{
    TTimer* timer = FormMain->SlotTimer(s);
    timer->OnTimer(timer);
}

bool Awake(int s)
{
    return FormMain->SlotTimer(s)->Interval() != 0;
}

int AwakeCount()
{
    int count = 0;
    for (int s = 1; s <= Form::SlotCount; ++s)
        count += Awake(s);
    return count;
}

int Code(const QByteArray& line)
{
    QByteArray url;
    return ParseTableLine(line, TableStatusWords(), url);
}

int LinkCode(int i)
{
    return Code(FormMain->MemoLink->Strings(i));
}

int ImageCode(int i)
{
    return Code(FormMain->ImageLink->Strings(i));
}

QByteArray LastLine(TLineMemo* memo)
{
    return memo->Count() == 0 ? QByteArray() : memo->Strings(memo->Count() - 1);
}

bool Logged(TLineMemo* memo, const QByteArray& line)
{
    for (int i = 0; i < memo->Count(); ++i)
        if (memo->Strings(i) == line)
            return true;
    return false;
}

// The search has ended by itself or by the stop button: the grey stop sign and an end text.
bool Ended()
{
    return FormMain->BtStop->ImageIndex() == 9 && !Status(5).isEmpty();
}

// A page with these links and images.
QByteArray Html(const QList<QByteArray>& links, const QList<QByteArray>& images = {})
{
    QByteArray page = "<html><body>\r\n";
    for (const QByteArray& link : links)
        page += "<a href=\"" + link + "\">" + link + "</a>\r\n";
    for (const QByteArray& image : images)
        page += "<img src=\"" + image + "\">\r\n";
    return page + "</body></html>\r\n";
}

// A distinct small JPEG for each number.
QByteArray Jpeg(int n)
{
    return PictureFixture::Encoded(8 + n % 50, 8, "jpg", qRgb(n * 7 % 256, 90, 30));
}

QStringList RecordedPanels;

// The clock of the end-text case: it notes STB panel 0 each time the program reads it.
QTime RecordingClock()
{
    RecordedPanels << Status(0);
    return QTime::currentTime();
}

} // namespace

class TestDownloadSlots : public QObject {
    Q_OBJECT
    std::unique_ptr<HttpServer> FServer;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DialogDouble> FDialogs;

    QByteArray Url(const QByteArray& path) const { return FServer->url(path); }

    void Route(const QByteArray& path, const QByteArray& body, const QByteArray& type = "text/html")
    {
        FServer->route(path, HttpResponse::Page(200, body, type));
    }

    // Starts a Web search at the path through the search button; the start event has run.
    void StartSearch(const QByteArray& path)
    {
        FormMain->ComboURL->setEditText(FServer->urlText(path));
        FormMain->BtTansaku->click();
        QTRY_COMPARE(FormMain->TimerTansaku->Interval(), 0);
    }

    // From now on the awake slots step by themselves.
    void RunByThemselves()
    {
        FormMain->SlotPeriod = Quick;
        for (int s = 1; s <= Form::SlotCount; ++s)
            if (Awake(s))
                FormMain->SetSlotTimer(s, Quick);
    }

    QList<QByteArray> RequestedPaths() const
    {
        QList<QByteArray> paths;
        for (const HttpRequest& request : FServer->requests())
            paths << request.Path();
        return paths;
    }

    // An image line of an earlier search (kept results) with its state code.
    void AddImageLine(const QByteArray& url, int code = 0)
    {
        FormMain->UpdateImageTable(0, Form::TableAdd, url, code);
    }

    void KeepEarlierResults() { FormSetting->RadioKekkaWWW->SetItemIndex(0); }

    QString SavedFile(const QString& name) const { return FDir->filePath(name); }

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
    }

    void cleanupTestCase() { DestroyForms(); }

    void init()
    {
        FServer = std::make_unique<HttpServer>();
        QVERIFY(FServer->ok());
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FDialogs = std::make_unique<DialogDouble>();
        SetDialogs(FDialogs.get());

        FormMain->SlotPeriod = ByHand;
        FormMain->TimeOfDay = &QTime::currentTime;
        FormMain->FWebTarget = true;
        FormMain->ApplySearchTarget();
        FormMain->CheckAutoDisp->setChecked(false);
        FormSetting->ScrollSpeed->setValue(6);
        FormSetting->RadioKekkaWWW->SetItemIndex(1);
        FormSetting->CheckFileSave->setChecked(true);
        FormSetting->EditDirectory->setText(FDir->path());
        FormSetting->EditMaxURL->setText(QStringLiteral("100000"));
        FormSetting->EditMaxImage->setText(QString());
        FormSetting->EditUchikiri->setText(QStringLiteral("100000"));
        FormSetting->CheckJPEG->setChecked(true);
        FormSetting->CheckGIF->setChecked(true);
        FormSetting->CheckBMP->setChecked(true);
        FormSetting->CheckSize->setChecked(false);
        FormSetting->CheckHiritsu->setChecked(false);
        FormMain->MenuAllClearClick(nullptr);
    }

    void cleanup()
    {
        for (int s = 1; s <= Form::SlotCount; ++s) {
            FormMain->SetSlotTimer(s, 0);
            if (FormMain->SlotHttp(s)->Busy())
                FormMain->SlotHttp(s)->Cancel();
        }
        FormMain->EndSearch();
        // Only the case of the error inside a step may show the error box.
        if (QByteArray(QTest::currentTestFunction()) != "errorInsideAStep")
            QCOMPARE(FDialogs->Errors, QStringList());
        SetDialogs(nullptr);
        FDialogs.reset();
        FServer.reset();
        FDir.reset();
    }

    // With one slot set, only slot 1 runs; starting a transfer finds no slot to wake.
    void oneSlotOnly()
    {
        FormSetting->ScrollSpeed->setValue(1);
        Route("/", Html({"a.html", "b.html"}, {"one.jpg"}));
        Route("/a.html", Html({"b.html"}, {"two.jpg"}));
        Route("/b.html", Html({}));
        Route("/one.jpg", Jpeg(1), "image/jpeg");
        Route("/two.jpg", Jpeg(2), "image/jpeg");
        StartSearch("/");
        QVERIFY(Awake(1));
        QCOMPARE(SlotStatus(1), QStringLiteral("START"));
        QCOMPARE(LastLine(FormMain->MemoError), QByteArray("Timer Start.... (1)"));
        QCOMPARE(SlotStatus(0), QString());
        Tick(1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssLoading));
        QCOMPARE(SlotStatus(1), QStringLiteral("TEXT"));
        QCOMPARE(SlotStatus(0), QStringLiteral("No More Timer"));
        QCOMPARE(AwakeCount(), 1);

        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FormMain->ListImage->Count(), 2);
        QCOMPARE(RequestedPaths().size(), 5);
        for (int s = 2; s <= Form::SlotCount; ++s)
            QVERIFY(!Logged(FormMain->MemoError, "Timer Start.... (" + QByteArray::number(s) + ')'));
        QVERIFY(QFile::exists(SavedFile(QStringLiteral("0001.jpg"))));
        QVERIFY(QFile::exists(SavedFile(QStringLiteral("0002.jpg"))));
    }

    // A slot woken while the start page loads finds nothing and stops after two steps; each
    // further transfer wakes one more slot, up to six.
    void rampUpToSix()
    {
        QList<QByteArray> links;
        for (int i = 1; i <= 8; ++i)
            links << "p" + QByteArray::number(i) + ".html";
        Route("/", Html(links));
        StartSearch("/");
        Tick(1);
        QVERIFY(Awake(2));
        QCOMPARE(SlotStatus(2), QStringLiteral("START"));
        Tick(2);
        QCOMPARE(FormMain->FSlotState[2], int(Form::ssStopped));
        QVERIFY(Awake(2));
        Tick(2);
        QVERIFY(!Awake(2));
        QVERIFY(FormMain->FSlotFree[2]);
        QCOMPARE(SlotStatus(2), QStringLiteral("----"));
        // Slot 1 still works: the search goes on.
        QCOMPARE(FormMain->BtStop->ImageIndex(), 8);

        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        Tick(1);
        QCOMPARE(LinkCode(0), 3);
        QCOMPARE(FormMain->MemoLink->Count(), 9);
        QCOMPARE(AwakeCount(), 1);
        for (int s = 1; s <= Form::SlotCount; ++s) {
            Tick(s);
            QCOMPARE(FormMain->FSlotState[s], int(Form::ssLoading));
            QCOMPARE(LinkCode(s), 1);
            QCOMPARE(AwakeCount(), qMin(s + 1, 6));
        }
        QCOMPARE(SlotStatus(0), QStringLiteral("No More Timer"));
        QCOMPARE(FormMain->FLinkCursor, 6);
    }

    void cutOff_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("step");
        QTest::newRow("20 seconds") << QStringLiteral("20") << 70;
        QTest::newRow("no number") << QStringLiteral("abc") << 204;
        QTest::newRow("0 seconds") << QStringLiteral("0") << 4;
    }
    // A transfer is cut off at the first loading step past the time: its line fails, its
    // transfer ends and the slot is idle again.
    void cutOff()
    {
        QFETCH(QString, limit);
        QFETCH(int, step);
        FormSetting->EditUchikiri->setText(limit);
        HttpResponse never = HttpResponse::Page(200, Html({}));
        never.HeaderDelayMs = ByHand;
        FServer->route("/", never);
        StartSearch("/");
        Tick(1);
        QTRY_COMPARE(FServer->requestCount(), 1);
        for (int i = 1; i < step; ++i)
            Tick(1);
        QCOMPARE(FormMain->FSlotTicks[1], step - 1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssLoading));
        QCOMPARE(LinkCode(0), 1);
        Tick(1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        QCOMPARE(FormMain->FSlotTicks[1], 0);
        QCOMPARE(LinkCode(0), 2);
        QCOMPARE(FormMain->HTTP1->State(), 0);
        QCOMPARE(LastLine(FormMain->MemoError), CodePage::FromText(QStringLiteral("打ち切り(URL) : ")) + Url("/"));
    }

    // A page of many links is scanned over several steps, a part each; its line is done after
    // the last part.
    void longPageInParts()
    {
        FormSetting->ScrollSpeed->setValue(1);
        QByteArray page;
        for (int i = 0; i < 20000; ++i)
            page += "<a href=q" + QByteArray::number(i) + ".html>";
        Route("/", page);
        StartSearch("/");
        Tick(1);
        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        const int parts[] = {8192, 16384, 20000};
        for (const int found : parts) {
            QCOMPARE(LinkCode(0), 1);
            Tick(1);
            QCOMPARE(FormMain->FFoundCount, found);
            QCOMPARE(FormMain->MemoLink->Count(), found + 1);
        }
        QCOMPARE(LinkCode(0), 3);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        QVERIFY(FormMain->FSlotBuffer[1].isEmpty());
        QByteArray url;
        ParseTableLine(FormMain->MemoLink->Strings(20000), TableStatusWords(), url);
        QCOMPARE(url, Url("/q19999.html"));
    }

    // A page is kept up to the bound: one that comes past it is cut off there (its transfer
    // cancelled, "打ち切り(Size) : " and its URL in the error log) and scanned as far as it was
    // kept, its line done. A page of exactly the bound comes whole. A compressed body counts
    // as what it inflates to.
    void pageBound_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("gzip");
        QTest::newRow("exactly the bound") << PageBound << false;
        QTest::newRow("past the bound") << PageBound + 4096 << false;
        QTest::newRow("gzip inflating to twice the bound") << 2 * PageBound << true;
    }
    void pageBound()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, gzip);
        FormSetting->ScrollSpeed->setValue(1);
        const QByteArray head = "<a href=first.html>";
        const QByteArray tail = "<a href=last.html>";
        const QByteArray page = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
        HttpResponse response = HttpResponse::Page(200, gzip ? Compression::Gzip(page) : page);
        if (gzip)
            response.Headers << qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip"));
        FServer->route("/", response);
        StartSearch("/");
        Tick(1);
        QTRY_COMPARE_WITH_TIMEOUT(FormMain->FSlotState[1], int(Form::ssLoaded), CrawlTimeout);
        const bool whole = size <= PageBound;
        const QByteArray cutOff = CodePage::FromText(QStringLiteral("打ち切り(Size) : ")) + Url("/");
        QCOMPARE(Logged(FormMain->MemoError, cutOff), !whole);
        QCOMPARE(FormMain->FSlotBuffer[1].size(), std::min(size, PageBound));
        QVERIFY(!FormMain->HTTP1->Busy());
        for (int step = 0; FormMain->FSlotState[1] == Form::ssLoaded && step < 100; ++step)
            Tick(1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        QCOMPARE(LinkCode(0), 3);
        QCOMPARE(FormMain->MemoLink->Count(), whole ? 3 : 2);
        QVERIFY(FormMain->FSlotBuffer[1].isNull());
    }

    // What a slot has kept of a page goes as soon as no step will scan it: at the cut-off, and
    // at the user's stop, after which what still arrives of the page is not kept either.
    void pageFreedWhenNoStepScansIt_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("cut-off") << false;
        QTest::newRow("user's stop") << true;
    }
    void pageFreedWhenNoStepScansIt()
    {
        QFETCH(bool, stop);
        FormSetting->ScrollSpeed->setValue(1);
        FormSetting->EditUchikiri->setText(QStringLiteral("0"));
        const QByteArray page = Html({"a.html"}) + QByteArray(300000, 'x');
        FServer->route("/", HttpResponse::Page(200, page).Slow(10000, 20));
        StartSearch("/");
        Tick(1);
        QTRY_VERIFY(!FormMain->FSlotBuffer[1].isEmpty());
        if (stop) {
            FormMain->BtStop->click();
            QVERIFY(FormMain->FSlotBuffer[1].isNull());
            QTRY_COMPARE_WITH_TIMEOUT(FormMain->FSlotState[1], int(Form::ssLoaded), CrawlTimeout);
            QCOMPARE(FormMain->FSlotBytes[1], qint64(page.size()));
        } else {
            for (int i = 0; i < 4; ++i)
                Tick(1);
            QCOMPARE(LastLine(FormMain->MemoError), CodePage::FromText(QStringLiteral("打ち切り(URL) : ")) + Url("/"));
            QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        }
        QVERIFY(FormMain->FSlotBuffer[1].isNull());
    }

    // The status bars show the byte count of each report as it is, past 2 GiB too: STB panel 3
    // for a slot, panel 5 for the channel.
    void byteCountPast2GiB_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("channel");
        for (const qint64 bytes : {qint64(0), qint64(2147483647), qint64(2147483648), qint64(5000000000)}) {
            QTest::addRow("slot, %lld", bytes) << bytes << false;
            QTest::addRow("channel, %lld", bytes) << bytes << true;
        }
    }
    void byteCountPast2GiB()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, channel);
        const int s = channel ? 0 : 1;
        FormMain->FSlotIsImage[s] = true;
        TDocOutput report;
        report.State = TDocOutput::icDocData;
        report.TotalBytes = bytes;
        report.BytesTransferred = int(std::min<qint64>(bytes, INT_MAX));
        report.Data = "x";
        if (channel)
            FormMain->HTTP0DocOutput(FormMain->HTTP0, &report);
        else
            FormMain->SlotDocOutput(&report, s);
        QCOMPARE(Status(channel ? 5 : 3), QStringLiteral("Bytes: ") + QString::number(bytes));
    }

    // The cut-off of one slot names the URL of its own control.
    void cutOffLogsTheSlotsOwnUrl()
    {
        FormSetting->EditUchikiri->setText(QStringLiteral("0"));
        Route("/", Html({"a.html", "b.html"}));
        HttpResponse never = HttpResponse::Page(200, Html({}));
        never.HeaderDelayMs = ByHand;
        FServer->route("/a.html", never);
        FServer->route("/b.html", never);
        StartSearch("/");
        Tick(1);
        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        Tick(1);
        Tick(1);
        Tick(2);
        QCOMPARE(FormMain->HTTP1->URL(), Url("/a.html"));
        QCOMPARE(FormMain->HTTP2->URL(), Url("/b.html"));
        for (int i = 0; i < 4; ++i)
            Tick(2);
        QCOMPARE(LastLine(FormMain->MemoError), CodePage::FromText(QStringLiteral("打ち切り(URL) : ")) + Url("/b.html"));
        QCOMPARE(LinkCode(1), 1);
        QCOMPARE(LinkCode(2), 2);
        QVERIFY(FormMain->HTTP1->Busy());
    }

    // The URL limit: the slot that finds that many links added stops at its idle step; a text
    // that is no number stops every slot at its first idle step.
    void urlLimit_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("fetchesStart");
        QTest::newRow("100") << QStringLiteral("100") << true;
        QTest::newRow("no number") << QStringLiteral("abc") << false;
    }
    void urlLimit()
    {
        QFETCH(QString, limit);
        QFETCH(bool, fetchesStart);
        FormSetting->ScrollSpeed->setValue(1);
        FormSetting->EditMaxURL->setText(limit);
        QList<QByteArray> links;
        for (int i = 0; i < 150; ++i)
            links << "p" + QByteArray::number(i) + ".html";
        Route("/", Html(links));
        StartSearch("/");
        if (fetchesStart) {
            Tick(1);
            QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
            Tick(1);
            QCOMPARE(FormMain->FFoundCount, 150);
            QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        }
        Tick(1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssStopped));
        QCOMPARE(Status(0), QStringLiteral("URL Max : ") + limit);
        Tick(1);
        QVERIFY(Ended());
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FServer->requestCount(), fetchesStart ? 1 : 0);
    }

    // The image limit stops a slot once the saved count has reached or passed a limit that is a
    // number, also when several images ended between two idle steps; a limit that is no number
    // or empty stops nothing. Kept results bring their count along: at the limit the search
    // ends at its second step.
    void imageLimit_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("stops");
        QTest::newRow("at 20") << QStringLiteral("20") << 20 << true;
        QTest::newRow("from 19 to 22") << QStringLiteral("20") << 22 << true;
        QTest::newRow("below 20") << QStringLiteral("20") << 19 << false;
        QTest::newRow("empty") << QString() << 1000 << false;
        QTest::newRow("no number") << QStringLiteral("abc") << 1000 << false;
    }
    void imageLimit()
    {
        QFETCH(QString, limit);
        QFETCH(int, saved);
        QFETCH(bool, stops);
        KeepEarlierResults();
        FormSetting->EditMaxImage->setText(limit);
        Route("/", Html({}));
        Route("/a.jpg", Jpeg(1), "image/jpeg");
        AddImageLine(Url("/a.jpg"));
        FormMain->FSavedImages = saved;
        StartSearch("/");
        Tick(1);
        if (!stops) {
            QCOMPARE(FormMain->FSlotState[1], int(Form::ssLoading));
            QCOMPARE(ImageCode(0), 1);
            QCOMPARE(Status(3), QString());
            return;
        }
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssStopped));
        QCOMPARE(Status(3), QStringLiteral("Image Max : ") + limit);
        QCOMPARE(ImageCode(0), 0);
        QVERIFY(!Ended());
        Tick(1);
        QVERIFY(Ended());
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FServer->requestCount(), 0);
    }

    // The target file: the directory as written, "/", the line number in four digits at least
    // and the URL's extension in its own case.
    void fileNames_data()
    {
        QTest::addColumn<QString>("directorySuffix");
        QTest::addColumn<int>("earlierLines");
        QTest::addColumn<QString>("name");
        QTest::newRow("first line") << QString() << 0 << QStringLiteral("/0001.JPG");
        QTest::newRow("directory ending in /") << QStringLiteral("/") << 0 << QStringLiteral("//0001.JPG");
        QTest::newRow("10000th line") << QString() << 9999 << QStringLiteral("/10000.JPG");
    }
    void fileNames()
    {
        QFETCH(QString, directorySuffix);
        QFETCH(int, earlierLines);
        QFETCH(QString, name);
        KeepEarlierResults();
        FormSetting->EditDirectory->setText(FDir->path() + directorySuffix);
        for (int i = 0; i < earlierLines; ++i)
            AddImageLine("http://127.0.0.1/earlier" + QByteArray::number(i) + ".jpg", 3);
        Route("/", Html({}));
        Route("/a.JPG", Jpeg(1), "image/jpeg");
        AddImageLine(Url("/a.JPG"));
        FormMain->FImageCursor = qMax(0, earlierLines - 5);
        StartSearch("/");
        Tick(1);
        const QString file = FDir->path() + name;
        QCOMPARE(FormMain->FSlotFile[1], file);
        QCOMPARE(SlotStatus(1), QStringLiteral("IMAGE"));
        QCOMPARE(FormMain->EditHttp1->text(), CodePage::ToText(Url("/a.JPG")));
        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        Tick(1);
        QCOMPARE(ImageCode(earlierLines), 3);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), Jpeg(1));
        QCOMPARE(FormMain->ListImage->Count(), 1);
    }

    // A URL that does not begin with "http://" stops the slot and keeps its line "開始".
    void unfetchableUrl_data()
    {
        QTest::addColumn<QByteArray>("scheme");
        QTest::newRow("https") << QByteArray("https://");
        QTest::newRow("capitals") << QByteArray("HTTP://");
    }
    void unfetchableUrl()
    {
        QFETCH(QByteArray, scheme);
        KeepEarlierResults();
        Route("/", Html({}));
        const QByteArray url = scheme + "127.0.0.1:" + QByteArray::number(FServer->port()) + "/a.jpg";
        AddImageLine(url);
        StartSearch("/");
        Tick(1);
        QCOMPARE(LastLine(FormMain->MemoError), QByteArray("Irigal URL : url"));
        QCOMPARE(ImageCode(0), 1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssStopped));
        QVERIFY(!Awake(2));
        Tick(1);
        QVERIFY(Ended());
        QCOMPARE(FServer->requestCount(), 0);
        QCOMPARE(ImageCode(0), 1);
    }

    // Only links whose host is the start host byte for byte are fetched: not one in other
    // letters, nor one with the port left out, nor the same machine by another name.
    void otherHostsNeverPicked()
    {
        const QByteArray port = QByteArray::number(FServer->port());
        FServer->route("/", HttpResponse::Page(200, Html({"http://LocalHost:" + port + "/case.html",
                                                          "http://localhost/noport.html",
                                                          "http://127.0.0.1:" + port + "/address.html",
                                                          "/same.html"})));
        Route("/same.html", Html({}));
        FormMain->ComboURL->setEditText(QStringLiteral("http://localhost:%1/").arg(FServer->port()));
        FormMain->BtTansaku->click();
        QTRY_COMPARE(FormMain->TimerTansaku->Interval(), 0);
        QCOMPARE(FormMain->FStartHost, "localhost:" + port);
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(RequestedPaths(), QList<QByteArray>({"/", "/same.html"}));
        QCOMPARE(FormMain->MemoLink->Count(), 5);
        QCOMPARE(LinkCode(0), 3);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(LinkCode(i), 0);
        QCOMPARE(LinkCode(4), 3);
        // They count for the URL limit all the same.
        QCOMPARE(FormMain->FFoundCount, 4);
    }

    // Collecting fetches the selected image lines whatever their state, no others and no links;
    // each picked line loses its selection.
    void collecting()
    {
        KeepEarlierResults();
        Route("/", Html({"p.html"}));
        for (int i = 1; i <= 3; ++i)
            Route("/" + QByteArray::number(i) + ".jpg", Jpeg(i), "image/jpeg");
        AddImageLine(Url("/1.jpg"), 3);
        AddImageLine(Url("/2.jpg"), 0);
        AddImageLine(Url("/3.jpg"), 0);
        FormMain->ImageLink->SetSelected(0, true);
        FormMain->ImageLink->SetSelected(2, true);
        FormMain->FImageCursor = 3;
        FormMain->ComboURL->setEditText(FServer->urlText("/"));
        FormMain->BtSelect->click();
        QTRY_COMPARE(FormMain->TimerTansaku->Interval(), 0);
        QVERIFY(FormMain->FSelectedOnly);
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QList<QByteArray> paths = RequestedPaths();
        std::sort(paths.begin(), paths.end());
        QCOMPARE(paths, QList<QByteArray>({"/1.jpg", "/3.jpg"}));
        QCOMPARE(ImageCode(0), 3);
        QCOMPARE(ImageCode(1), 0);
        QCOMPARE(ImageCode(2), 3);
        QCOMPARE(FormMain->ImageLink->SelCount(), 0);
        QVERIFY(QFile::exists(SavedFile(QStringLiteral("0001.jpg"))));
        QVERIFY(!QFile::exists(SavedFile(QStringLiteral("0002.jpg"))));
        QVERIFY(QFile::exists(SavedFile(QStringLiteral("0003.jpg"))));
        QCOMPARE(LinkCode(0), 0);
        QVERIFY(!FormMain->FSelectedOnly);
        QVERIFY(FormMain->FFollowLinks);
    }

    // An end without data, or with a body cut short, logs "  No Data"; the next step fails the
    // line; nothing is counted as saved and no file is left.
    void endWithoutData_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<bool>("image");
        HttpResponse empty = HttpResponse::Page(200, QByteArray(), "image/jpeg");
        HttpResponse cut = HttpResponse::Page(200, Jpeg(1), "image/jpeg");
        cut.TruncateAt = 40;
        HttpResponse reset = HttpResponse::Page(200, QByteArray(100000, 'x')).Slow(1000, 1);
        reset.ResetAt = 50000;
        QTest::newRow("image without a body") << empty << true;
        QTest::newRow("image cut short") << cut << true;
        QTest::newRow("page without a body") << HttpResponse::Page(200, QByteArray()) << false;
        QTest::newRow("page reset") << reset << false;
    }
    void endWithoutData()
    {
        QFETCH(HttpResponse, response);
        QFETCH(bool, image);
        KeepEarlierResults();
        FServer->route("/x", response);
        if (image) {
            AddImageLine(Url("/x.jpg"));
            FServer->route("/x.jpg", response);
        }
        StartSearch("/x");
        Tick(1);
        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssNoData));
        QCOMPARE(LastLine(FormMain->MemoLog), QByteArray("  No Data"));
        QCOMPARE(FormMain->FSavedImages, 0);
        QVERIFY(FormMain->FSlotBuffer[1].isEmpty());
        Tick(1);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssIdle));
        QCOMPARE(image ? ImageCode(0) : LinkCode(0), 2);
        QCOMPARE(FormMain->ListImage->Count(), 0);
        // An empty body leaves an empty file, one cut short none.
        QCOMPARE(QFileInfo(SavedFile(QStringLiteral("0001.jpg"))).size(), 0);
    }

    // An image's bytes go to its file only: the slot counts them.
    void imageBytesAreCountedNotKept()
    {
        KeepEarlierResults();
        const QByteArray big = Jpeg(3) + QByteArray(3 << 20, '\0');
        Route("/", Html({}));
        FServer->route("/big.jpg", HttpResponse::Page(200, big, "image/jpeg").Slow(256 << 10, 1));
        AddImageLine(Url("/big.jpg"));
        StartSearch("/");
        Tick(1);
        QTRY_VERIFY(FormMain->FSlotBytes[1] > 0);
        QVERIFY(FormMain->FSlotBuffer[1].isEmpty());
        QTRY_COMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        QCOMPARE(FormMain->FSlotBytes[1], qint64(big.size()));
        QVERIFY(FormMain->FSlotBuffer[1].isEmpty());
        QCOMPARE(FormMain->FSavedImages, 1);
        QCOMPARE(QFileInfo(SavedFile(QStringLiteral("0001.jpg"))).size(), qint64(big.size()));
    }

    // A URL cut from a page is requested as its bytes: a path in UTF-8 whose bytes are no CP932
    // (0x80 stands alone there), which the slot's URL box cannot show, reaches the server
    // unchanged.
    void urlBytesReachTheServer()
    {
        const QByteArray name = QStringLiteral("Ā.jpg").toUtf8();
        Route("/", Html({}, {name}));
        FServer->route("/" + name, HttpResponse::Page(200, Jpeg(4), "image/jpeg"));
        StartSearch("/");
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(FServer->requests().last().Target, QByteArray("/%C4%80.jpg"));
        QCOMPARE(ImageCode(0), 3);
        QCOMPARE(FormMain->ListImage->Count(), 1);
    }

    // After the user's stop no slot steps again; a transfer that ends afterwards still moves its
    // slot to loaded and counts the image.
    void userStop()
    {
        KeepEarlierResults();
        Route("/", Html({}));
        FServer->route("/slow.jpg", HttpResponse::Page(200, Jpeg(5) + QByteArray(200000, '\0'), "image/jpeg").Slow(10000, 30));
        AddImageLine(Url("/slow.jpg"));
        StartSearch("/");
        Tick(1);
        RunByThemselves();
        QTRY_VERIFY(FormMain->FSlotTicks[1] >= 3);
        FormMain->BtStop->click();
        QCOMPARE(Status(0), QStringLiteral("探索中止"));
        const int ticks = FormMain->FSlotTicks[1];
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssLoading));
        QTRY_COMPARE_WITH_TIMEOUT(FormMain->FSlotState[1], int(Form::ssLoaded), CrawlTimeout);
        QCOMPARE(FormMain->FSavedImages, 1);
        QTest::qWait(50);
        QCOMPARE(FormMain->FSlotTicks[1], ticks);
        QCOMPARE(FormMain->FSlotState[1], int(Form::ssLoaded));
        QCOMPARE(AwakeCount(), 0);
        QCOMPARE(ImageCode(0), 1);
        QCOMPARE(FormMain->ListImage->Count(), 0);
        QCOMPARE(Status(0), QStringLiteral("探索中止"));
    }

    // The last slot to stop, with every control idle, shows "All Timer End" and the elapsed
    // seconds before the search end puts its own texts over them.
    void allTimerEndBeforeTheEndTexts()
    {
        Route("/", Html({}));
        RecordedPanels.clear();
        FormMain->TimeOfDay = &RecordingClock;
        StartSearch("/");
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(RecordedPanels.size(), 3);
        QCOMPARE(RecordedPanels.mid(1), QStringList({QStringLiteral("All Timer End"), QStringLiteral("探索終了")}));
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QVERIFY(Status(5).endsWith(QStringLiteral(" 秒")));
    }

    // An error inside a step (here the file of an image that could not be written, its save
    // directory missing) shows in the standard error box, fails the line and frees the slot,
    // so the search still ends by itself.
    void errorInsideAStep()
    {
        FormSetting->EditDirectory->setText(FDir->filePath(QStringLiteral("missing")));
        Route("/", Html({"next.html"}, {"a.jpg"}));
        Route("/next.html", Html({}));
        Route("/a.jpg", Jpeg(6), "image/jpeg");
        StartSearch("/");
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FDialogs->Errors.size(), 1);
        QVERIFY2(FDialogs->Errors[0].contains(QStringLiteral("missing/0001.jpg")), qPrintable(FDialogs->Errors[0]));
        QCOMPARE(ImageCode(0), 2);
        QCOMPARE(LinkCode(0), 3);
        QCOMPARE(LinkCode(1), 3);
        QCOMPARE(FormMain->FSavedImages, 1);
        for (int s = 1; s <= Form::SlotCount; ++s)
            QVERIFY(FormMain->FSlotFree[s]);
    }

    // A whole crawl over six slots: every image of the start host in its numbered file, the
    // ones that pass listed, every line done, the search ended by itself.
    void crawlWithSixSlots()
    {
        QList<QByteArray> pages;
        int image = 0;
        for (int p = 1; p <= 8; ++p) {
            QList<QByteArray> images;
            for (int i = 0; i < 3; ++i, ++image) {
                const QByteArray name = "img/" + QByteArray::number(image) + ".jpg";
                images << "../" + name;
                Route("/" + name, Jpeg(image), "image/jpeg");
            }
            const QByteArray page = "pages/p" + QByteArray::number(p) + ".html";
            Route("/" + page, Html({"p" + QByteArray::number(p % 8 + 1) + ".html", "../index.html"}, images));
            pages << page;
        }
        Route("/index.html", Html(pages, {"img/0.jpg"}));
        FormMain->CheckAutoDisp->setChecked(true);
        StartSearch("/index.html");
        RunByThemselves();
        QTRY_VERIFY_WITH_TIMEOUT(Ended(), CrawlTimeout);
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FormMain->MemoLink->Count(), 9);
        for (int i = 0; i < FormMain->MemoLink->Count(); ++i)
            QCOMPARE(LinkCode(i), 3);
        QCOMPARE(FormMain->ImageLink->Count(), 24);
        for (int i = 0; i < 24; ++i) {
            QCOMPARE(ImageCode(i), 3);
            QByteArray url;
            ParseTableLine(FormMain->ImageLink->Strings(i), TableStatusWords(), url);
            const int n = url.mid(url.lastIndexOf('/') + 1).chopped(4).toInt();
            QFile saved(SavedFile(QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'))));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), Jpeg(n));
        }
        QCOMPARE(FormMain->ListImage->Count(), 24);
        QCOMPARE(FormMain->FSavedImages, 24);
        QCOMPARE(Status(2), QStringLiteral("画像 : 24件"));
        QVERIFY(FormMain->Image->Picture().Width() > 0);
        int woken = 0;
        for (int s = 1; s <= Form::SlotCount; ++s)
            woken += Logged(FormMain->MemoError, "Timer Start.... (" + QByteArray::number(s) + ')');
        QVERIFY(woken >= 2);
    }
};

QTEST_MAIN(TestDownloadSlots)
#include "tst_downloadslots.moc"
