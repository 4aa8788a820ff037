// A whole Web crawl through the real main window: a generated site of 212 pages (one of them a
// 1 MB page of gallery markup) and 500 pictures, a few of each slow to answer, served on
// 127.0.0.1 by a server thread of its own (the window's thread only crawls), crawled with 1 and
// with 6 download slots at the real step period of 300 ms. Reported beside each crawl:
// "steps" (timer events of all slots), "ideal_s" (the steps of the busiest slot x 300 ms: what
// the pacing alone costs), "x_ideal" (wall time over that), "x_wget" (wall time over
// `wget -r -l inf -np -A jpg,JPG -e robots=off` on the same site in the same run, the first
// case), "longest_step_ms" (the longest timer event of a slot), "page_1MB_step_ms" (the longest
// of the steps that scanned the 1 MB page), "longest_output_ms" (the longest report of a slot control) and
// "ui_busy" (the window thread's processor time over the wall time).
// PageStep measures the longest of the steps that scan a slot's page of 1 MB, of the same
// markup and of bare links only, through the window; PickStep the idle step that passes 50 000 links of another
// host (what such a page of bare links leaves behind) without finding one to pick.
#include "BenchMain.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "KvSlot.h"
#include "LoopbackSocket.h"
#include "THTTP.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"
#include "TTimer.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int Sections = 10;
constexpr int PagesPerSection = 20;
constexpr int Pictures = 500;
// A path holding this answers after a pause.
constexpr const char* SlowMark = "slow";
constexpr auto SlowPause = std::chrono::milliseconds(400);

std::unique_ptr<QTemporaryDir> Site;
std::unique_ptr<QTemporaryDir> Saves;

// ------------------------------------------------------------------------------------------
// The site

QByteArray PictureName(int n)
{
    // Every 25th picture answers slowly, every 7th has its extension in capitals.
    return "img/" + QByteArray(n % 25 == 0 ? SlowMark : "") + "i" + QByteArray::number(n) + (n % 7 == 0 ? ".JPG" : ".jpg");
}

QByteArray PageName(int page)
{
    return "p" + QByteArray(page % 8 == 3 ? SlowMark : "") + QByteArray::number(page) + ".html";
}

void WriteSiteFile(const QByteArray& path, const QByteArray& bytes)
{
    const QString file = Site->filePath(QString::fromLatin1(path));
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
}

QByteArray Picture(int n)
{
    QImage image(160 + n % 80, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * n) & 0xFF, (y * 3 + n) & 0xFF, ((x ^ y) + n * 11) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 92);
    return bytes;
}

QByteArray Page(const QList<QByteArray>& links, const QList<QByteArray>& images)
{
    QByteArray page = "<html><head><title>Gallery</title></head><body>\n";
    for (const QByteArray& link : links)
        page += "<p><a href=\"" + link + "\">" + link + "</a></p>\n";
    for (const QByteArray& image : images)
        page += "<a href=\"" + image + "\"><img src=\"" + image + "\" width=160 height=120></a>\n";
    return page + "</body></html>\n";
}

// A page of gallery markup (thumbnails, text, scripts, links to other sites) of about size
// bytes; its own links point into the site, so it adds no work to the crawl but its scan.
QByteArray GalleryPage(qsizetype size)
{
    QByteArray page = "<html><head><title>Archive</title><link rel=\"stylesheet\" href=\"/style.css\"></head><body>\n";
    for (int n = 0; page.size() < size; ++n) {
        const QByteArray section = QByteArray::number(n % Sections);
        const QByteArray picture = PictureName(n % Pictures);
        page += "<table border=0 cellpadding=2><tr><td width=\"120\" valign=top>\n<a href=\"s" + section + "/"
              + PageName(n % PagesPerSection) + "\"><img src=\"" + picture
              + "\" width=100 height=75 alt=\"photo\"></a><br>\n<font size=-1>Taken on the 2nd day &amp; the "
                "<b>third</b> evening.</font></td>\n<td><a href=\"s" + section + "/index.html\">section</a> | "
                "<a href=\"http://other.example.org/ring/next.cgi?id=" + QByteArray::number(n) + "\">next site</a> | "
                "<a HREF=\"" + picture + "\">full size</a>\n<script language=\"JavaScript\">if (a < b && c > d) "
                "{ document.write(\"x\"); }</script>\n<p>Some words of text between the tags, as a page of this "
                "kind has many of them.</p></td></tr></table>\n";
    }
    return page + "</body></html>\n";
}

// A page of size bytes that is nothing but links to pages of the site's host.
QByteArray BareLinksPage(qsizetype size)
{
    QByteArray page;
    for (int n = 0; page.size() < size; ++n)
        page += "<a href=q" + QByteArray::number(n) + ".html>";
    return page;
}

void GenerateSite()
{
    Site = std::make_unique<QTemporaryDir>();
    QList<QByteArray> sections;
    int picture = 0;
    for (int s = 0; s < Sections; ++s) {
        const QByteArray dir = "s" + QByteArray::number(s) + "/";
        QList<QByteArray> pages;
        for (int p = 0; p < PagesPerSection; ++p) {
            QList<QByteArray> images;
            const int count = (s * PagesPerSection + p) % 2 == 0 ? 3 : 2;
            for (int i = 0; i < count && picture < Pictures; ++i, ++picture)
                images << "../" + PictureName(picture);
            const QList<QByteArray> links{PageName((p + 1) % PagesPerSection), "index.html",
                                          "../s" + QByteArray::number((s + 1) % Sections) + "/index.html"};
            WriteSiteFile(dir + PageName(p), Page(links, images));
            pages << PageName(p);
        }
        pages << "../index.html";
        WriteSiteFile(dir + "index.html", Page(pages, {}));
        sections << dir + "index.html";
    }
    sections << "big.html";
    WriteSiteFile("index.html", Page(sections, {}));
    WriteSiteFile("big.html", GalleryPage(1 << 20));
    for (int n = 0; n < Pictures; ++n)
        WriteSiteFile(PictureName(n), Picture(n));
}

// ------------------------------------------------------------------------------------------
// The server: a thread that accepts, one thread per connection, one response per connection.

class SiteServer {
public:
    SiteServer()
    {
        FListener = ListenOnLoopback(Port);
        if (FListener < 0)
            qFatal("the site's server cannot listen");
        FThread = std::thread([this] { Accept(); });
    }

    ~SiteServer()
    {
        FStopping = true;
        ::shutdown(FListener, SHUT_RDWR);
        ::close(FListener);
        FThread.join();
    }

    int Port = 0;
    std::atomic<int> Requests{0};

private:
    void Accept()
    {
        while (!FStopping) {
            const int fd = ::accept(FListener, nullptr, nullptr);
            if (fd >= 0)
                std::thread([this, fd] { Serve(fd); }).detach();
        }
    }

    void Serve(int fd)
    {
        std::string request;
        if (!ReadRequestHead(fd, request)) {
            ::close(fd);
            return;
        }
        ++Requests;
        const size_t start = request.find(' ') + 1;
        QByteArray path = QByteArray::fromStdString(request.substr(start, request.find(' ', start) - start));
        path = QByteArray::fromPercentEncoding(path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?')));
        if (path.endsWith('/'))
            path += "index.html";
        if (path.contains(SlowMark))
            std::this_thread::sleep_for(SlowPause);
        QFile file(Site->filePath(QString::fromUtf8(path.mid(1))));
        const bool found = !path.contains("..") && file.open(QIODevice::ReadOnly);
        const QByteArray body = found ? file.readAll() : QByteArray("<html><body>not here</body></html>");
        const QByteArray type = path.endsWith(".html") || !found ? "text/html" : "image/jpeg";
        const QByteArray head = "HTTP/1.1 " + QByteArray(found ? "200 OK" : "404 Not Found") + "\r\nContent-Type: " + type
                              + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (SendAll(fd, head.constData(), size_t(head.size())))
            SendAll(fd, body.constData(), size_t(body.size()));
        CloseAfterResponse(fd);
    }

    int FListener = -1;
    std::atomic<bool> FStopping{false};
    std::thread FThread;
};

std::unique_ptr<SiteServer> Server;

QString StartUrl()
{
    return QStringLiteral("http://127.0.0.1:%1/index.html").arg(Server->Port);
}

int FilesIn(const QString& dir, const QStringList& patterns)
{
    int count = 0;
    for (QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++count;
    return count;
}

double WgetSeconds = 0;

// The processor time of the calling thread, the window's.
double ThreadCpuSeconds()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// ------------------------------------------------------------------------------------------
// What the slots do, measured around their events

struct SlotMeasure {
    std::array<int, TFormMain::SlotCount + 1> Steps{};
    double LongestStepMs = 0;
    double PageStepMs = 0;
    double LongestOutputMs = 0;
};

SlotMeasure Measure;

void WrapSlotEvents()
{
    for (int s = 1; s <= TFormMain::SlotCount; ++s) {
        TTimer* timer = FormMain->SlotTimer(s);
        timer->OnTimer = [s, tick = timer->OnTimer](QObject* sender) {
            const bool bigPage = FormMain->FSlotState[s] == TFormMain::ssLoaded && !FormMain->FSlotIsImage[s]
                              && FormMain->FSlotBuffer[s].size() >= (1 << 20);
            QElapsedTimer clock;
            clock.start();
            tick(sender);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            ++Measure.Steps[s];
            Measure.LongestStepMs = std::max(Measure.LongestStepMs, ms);
            if (bigPage)
                Measure.PageStepMs = std::max(Measure.PageStepMs, ms);
        };
        THTTP* control = FormMain->SlotHttp(s);
        control->OnDocOutput = [output = control->OnDocOutput](QObject* sender, TDocOutput* doc) {
            QElapsedTimer clock;
            clock.start();
            output(sender, doc);
            Measure.LongestOutputMs = std::max(Measure.LongestOutputMs, double(clock.nsecsElapsed()) / 1e6);
        };
    }
}

void SetUpCrawl(int slotCount)
{
    FormMain->MenuAllClearClick(nullptr);
    FormMain->FWebTarget = true;
    FormMain->ApplySearchTarget();
    FormSetting->ScrollSpeed->setValue(slotCount);
    FormSetting->RadioKekkaWWW->SetItemIndex(1);
    FormSetting->CheckFileSave->setChecked(true);
    Saves = std::make_unique<QTemporaryDir>();
    FormSetting->EditDirectory->setText(Saves->path());
    FormSetting->EditMaxURL->setText(QStringLiteral("1000000"));
    FormSetting->EditMaxImage->setText(QString());
    FormSetting->EditUchikiri->setText(QStringLiteral("20"));
    FormSetting->CheckJPEG->setChecked(true);
    FormMain->ComboURL->setEditText(StartUrl());
    Measure = {};
}

bool SearchEnded()
{
    return FormMain->STB->Panels(0)->Text() == QStringLiteral("探索終了");
}

void Wget(benchmark::State& state)
{
    int files = 0;
    for (auto _ : state) {
        QTemporaryDir into;
        QElapsedTimer clock;
        clock.start();
        const int code = QProcess::execute(QStringLiteral("wget"),
                                           {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-l"), QStringLiteral("inf"),
                                            QStringLiteral("-np"), QStringLiteral("-A"), QStringLiteral("jpg,JPG"),
                                            QStringLiteral("-e"), QStringLiteral("robots=off"), QStringLiteral("-P"),
                                            into.path(), StartUrl()});
        WgetSeconds = double(clock.nsecsElapsed()) / 1e9;
        if (code < 0)
            state.SkipWithError("wget does not run");
        files = FilesIn(into.path(), {QStringLiteral("*.jpg"), QStringLiteral("*.JPG")});
    }
    state.counters["pictures"] = files;
}

void Crawl(benchmark::State& state)
{
    const int slotCount = int(state.range(0));
    double seconds = 0;
    double busy = 0;
    for (auto _ : state) {
        SetUpCrawl(slotCount);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
            if (SearchEnded())
                loop.quit();
        });
        poll.start(50);
        QElapsedTimer clock;
        clock.start();
        const double cpu = ThreadCpuSeconds();
        FormMain->BtTansakuClick(nullptr);
        loop.exec();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        busy = ThreadCpuSeconds() - cpu;
    }
    int steps = 0;
    int busiest = 0;
    for (int s = 1; s <= TFormMain::SlotCount; ++s) {
        steps += Measure.Steps[s];
        busiest = std::max(busiest, Measure.Steps[s]);
    }
    const double ideal = busiest * SlotStepPeriod / 1000.0;
    state.counters["pictures"] = FilesIn(Saves->path(), {QStringLiteral("*.jpg"), QStringLiteral("*.JPG")});
    state.counters["pages"] = FormMain->MemoLink->Count();
    state.counters["listed"] = FormMain->ListImage->Count();
    state.counters["steps"] = steps;
    state.counters["ideal_s"] = ideal;
    state.counters["x_ideal"] = seconds / ideal;
    state.counters["x_wget"] = WgetSeconds > 0 ? seconds / WgetSeconds : 0;
    state.counters["ui_busy"] = busy / seconds;
    state.counters["longest_step_ms"] = Measure.LongestStepMs;
    state.counters["page_1MB_step_ms"] = Measure.PageStepMs;
    state.counters["longest_output_ms"] = Measure.LongestOutputMs;
}

// One step of slot 1, in seconds; what the step changed is drawn afterwards, outside the time.
double TimedStep()
{
    FormMain->SetSlotTimer(1, 24 * 3600 * 1000);
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    FormMain->SlotTimer(1)->OnTimer(FormMain->SlotTimer(1));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    FormMain->SetSlotTimer(1, 0);
    QCoreApplication::processEvents();
    return seconds;
}

// The steps that take in a slot's page of 1 MB (0 the gallery markup, 1 bare links), as many
// as its parts: the time reported is the longest of them.
void PageStep(benchmark::State& state)
{
    const QByteArray page = state.range(0) == 0 ? GalleryPage(1 << 20) : BareLinksPage(1 << 20);
    const QByteArray host = "127.0.0.1:" + QByteArray::number(Server->Port);
    int steps = 0;
    for (auto _ : state) {
        SetUpCrawl(1);
        FormMain->FStartHost = host;
        FormMain->UpdateLinkTable(0, TFormMain::TableAdd, "http://" + host + "/index.html", 1);
        FormMain->FSlotItem[1] = 0;
        FormMain->FSlotIsImage[1] = false;
        FormMain->FSlotHost[1] = host;
        FormMain->FSlotUrl[1] = "http://" + host + "/index.html";
        FormMain->FSlotBuffer[1] = page;
        FormMain->FSlotScanAt[1] = 0;
        FormMain->FSlotState[1] = TFormMain::ssLoaded;
        double longest = 0;
        for (steps = 0; FormMain->FSlotState[1] == TFormMain::ssLoaded; ++steps)
            longest = std::max(longest, TimedStep());
        state.SetIterationTime(longest);
    }
    state.counters["steps"] = steps;
    state.counters["links"] = FormMain->MemoLink->Count();
    state.counters["images"] = FormMain->ImageLink->Count();
}

// The idle step that looks for a link to pick past lines of other hosts only: those of a
// page of 1 MB of bare links to another site.
void PickStep(benchmark::State& state)
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(Server->Port);
    SetUpCrawl(1);
    FormMain->FStartHost = host;
    for (int n = 0; n < 50000; ++n)
        FormMain->UpdateLinkTable(0, TFormMain::TableAdd, "http://other.example.org/q" + QByteArray::number(n) + ".html", 0);
    for (auto _ : state) {
        FormMain->FSlotState[1] = TFormMain::ssIdle;
        state.SetIterationTime(TimedStep());
    }
    state.counters["lines"] = FormMain->MemoLink->Count();
}

void Prepare()
{
    GenerateSite();
    Server = std::make_unique<SiteServer>();
    WrapSlotEvents();
}

} // namespace

BENCHMARK(Wget)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Crawl)->Arg(6)->Arg(1)->ArgName("slots")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(PageStep)->Arg(0)->Arg(1)->ArgName("bare_links")->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PickStep)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    const int code = RunWindowBenchmarks(argc, argv, true, Prepare);
    Server.reset();
    return code;
}
