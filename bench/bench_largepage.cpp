// A page far larger than any real one, through the real main window: a start page of 400 MB
// against a page of 1 MB (the baseline), served by a child process as fast as the loopback
// carries it, taken in by a download slot at its real step period (the crawl) or by the
// single-document channel into the source box (the channel). Each measurement is a process of
// its own, so that its peak memory is its own. Counters: "peak_rise_MB" (the peak resident
// memory during the search above the memory before it), "longest_event_ms" (the longest event
// the window's thread handled, timed in notify()), "longest_gap_ms" (the longest time a 5 ms
// timer of the window's thread fired late), "arrived_s" (from the start to the transfer's end
// or its cut-off at the bound), "taken_s" (from there until the page is scanned and the search
// has ended, or the source box holds the page), "kept_MB" (what was kept of the page) and
// "lines" (the link table's lines, or the source box's). The 400 MB cases also report
// "x_baseline_peak", their peak rise over the 1 MB case's, measured in the same run.
//
//   bench_largepage --benchmark_repetitions=3
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "LoopbackSocket.h"
#include "ProcessMemory.h"
#include "THTTP.h"
#include "TLineMemo.h"
#include "TRadioGroup.h"
#include "TStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qint64 Megabyte = 1000 * 1000;
int ServerPort = 0;
QByteArray Self;

// ------------------------------------------------------------------------------------------
// The server: "GET /page/<size>" answers size bytes of gallery markup whose links all point
// to another host, so that the crawl follows none of them.

std::string MarkupBlock()
{
    std::string block;
    for (int n = 0; n < 10; ++n) {
        const std::string page = std::to_string(n * 7 % 100);
        block += "<tr><td><a href=\"http://other.example.org/gallery/p" + page + ".html\">Gallery page " + page
               + "</a></td><td class=\"note\">A line of text between the links, as pages have.</td></tr>\n";
    }
    return block;
}

void Serve(int fd)
{
    std::string request;
    if (!ReadRequestHead(fd, request)) {
        ::close(fd);
        return;
    }
    const long long size = std::stoll(request.substr(request.find("/page/") + 6));
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                           + std::to_string(size) + "\r\n\r\n";
    std::string piece;
    const std::string block = MarkupBlock();
    while (piece.size() < 256 * 1024)
        piece += block;
    bool ok = SendAll(fd, head.data(), head.size());
    for (long long left = size; ok && left > 0;) {
        const size_t n = size_t(std::min<long long>(left, qint64(piece.size())));
        ok = SendAll(fd, piece.data(), n);
        left -= qint64(n);
    }
    CloseAfterResponse(fd);
}


// ------------------------------------------------------------------------------------------
// One measurement, in a process of its own

// Every event of the window's thread passes notify(): the outermost ones are timed.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    qint64 LongestNs = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (FDepth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --FDepth;
            return handled;
        }
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        LongestNs = std::max(LongestNs, clock.nsecsElapsed());
        --FDepth;
        return handled;
    }

private:
    int FDepth = 0;
};


void SetUpCrawl(const QString& url)
{
    FormMain->MenuAllClearClick(nullptr);
    FormMain->FWebTarget = true;
    FormMain->ApplySearchTarget();
    FormSetting->ScrollSpeed->setValue(1);
    FormSetting->RadioKekkaWWW->SetItemIndex(1);
    FormSetting->CheckFileSave->setChecked(false);
    FormSetting->EditMaxURL->setText(QStringLiteral("1000000"));
    FormSetting->EditMaxImage->setText(QString());
    FormSetting->EditUchikiri->setText(QStringLiteral("600"));
    FormMain->ComboURL->setEditText(url);
}

int RunChild(int argc, char** argv)
{
    const bool channel = QByteArray(argv[2]) == "channel";
    const qint64 size = QByteArray(argv[3]).toLongLong();
    const QString url = QStringLiteral("http://127.0.0.1:%1/page/%2").arg(QString::fromLatin1(argv[4])).arg(size);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareProcess();
    TimedApplication application(argc, argv);
    InitializeApplication();
    CreateForms();
    FormMain->show();
    if (!channel)
        SetUpCrawl(url);
    QCoreApplication::processEvents();

    qint64 arrivedNs = -1;
    qint64 takenNs = -1;
    qint64 kept = 0;
    qint64 lastTick = 0;
    qint64 longestGapNs = 0;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, now - lastTick - 5'000'000);
        lastTick = now;
        const bool arrived = channel ? !FormMain->HTTP0->Busy() : FormMain->FSlotState[1] == TFormMain::ssLoaded;
        if (arrivedNs < 0 && arrived) {
            arrivedNs = now;
            kept = channel ? FormMain->FPageSource.size() : FormMain->FSlotBuffer[1].size();
        }
        const bool taken = channel ? arrivedNs >= 0 && FormMain->FSourceFillAt < 0
                                   : FormMain->STB->Panels(0)->Text() == QStringLiteral("探索終了");
        if (arrivedNs >= 0 && taken) {
            takenNs = now;
            loop.quit();
        }
    });

    const qint64 before = StatusKilobytes("VmRSS:");
    ResetPeak();
    application.LongestNs = 0;
    clock.start();
    watch.start(5);
    if (channel) {
        FormMain->FSlotIsImage[0] = false;
        FormMain->EditHttpURL->setText(url);
        FormMain->FetchSingleDocument();
    } else {
        FormMain->BtTansakuClick(nullptr);
    }
    loop.exec();
    const qint64 peak = StatusKilobytes("VmHWM:");
    const int lines = channel ? FormMain->MemoSrc->blockCount() : FormMain->MemoLink->Count();
    std::printf("%f %f %f %f %f %f %d\n", double(peak - before) / 1024.0, double(application.LongestNs) / 1e6,
                double(longestGapNs) / 1e6, double(arrivedNs) / 1e9, double(takenNs - arrivedNs) / 1e9,
                double(kept) / (1024.0 * 1024.0), lines);
    std::fflush(stdout);
    std::_Exit(0);
}

// ------------------------------------------------------------------------------------------
// The cases

struct TMeasure {
    double PeakRiseMB = 0;
    double LongestEventMs = 0;
    double LongestGapMs = 0;
    double ArrivedS = 0;
    double TakenS = 0;
    double KeptMB = 0;
    int Lines = 0;
};

TMeasure Measure(const char* mode, qint64 size)
{
    const QByteArray command = Self + " --child " + mode + ' ' + QByteArray::number(size) + ' '
                             + QByteArray::number(ServerPort) + " 2>/dev/null";
    FILE* child = popen(command.constData(), "r");
    TMeasure m;
    if (!child || std::fscanf(child, "%lf %lf %lf %lf %lf %lf %d", &m.PeakRiseMB, &m.LongestEventMs, &m.LongestGapMs,
                              &m.ArrivedS, &m.TakenS, &m.KeptMB, &m.Lines) != 7)
        qFatal("the measuring process failed: %s", command.constData());
    pclose(child);
    return m;
}

// The 1 MB case's peak rise per mode, from the latest run of that case.
std::map<std::string, double> BaselinePeak;

void LargePage(benchmark::State& state)
{
    const char* mode = state.range(0) == 0 ? "crawl" : "channel";
    const qint64 size = state.range(1) * Megabyte;
    TMeasure m;
    for (auto _ : state) {
        m = Measure(mode, size);
        state.SetIterationTime(m.ArrivedS + m.TakenS);
    }
    state.counters["peak_rise_MB"] = m.PeakRiseMB;
    state.counters["longest_event_ms"] = m.LongestEventMs;
    state.counters["longest_gap_ms"] = m.LongestGapMs;
    state.counters["arrived_s"] = m.ArrivedS;
    state.counters["taken_s"] = m.TakenS;
    state.counters["kept_MB"] = m.KeptMB;
    state.counters["lines"] = m.Lines;
    if (size == Megabyte)
        BaselinePeak[mode] = m.PeakRiseMB;
    else if (BaselinePeak.count(mode) && BaselinePeak[mode] > 0)
        state.counters["x_baseline_peak"] = m.PeakRiseMB / BaselinePeak[mode];
}

} // namespace

BENCHMARK(LargePage)->ArgNames({"channel", "MB"})->Args({0, 1})->Args({0, 400})->Args({1, 1})->Args({1, 400})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--child")
        return RunChild(argc, argv);
    Self = argv[0];
    if (!Self.startsWith('/'))
        Self = QFile::encodeName(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[0])));
    const pid_t server = ServeFromChild(Serve, ServerPort);
    if (server < 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopChildServer(server);
    return 0;
}
