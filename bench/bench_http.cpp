// The HTTP client control's memory over large bodies: one control and six at once fetch
// bodies of 100 KB (the baseline) and 200 MB, with a Content-Length and chunked, each into an
// output file, from a server in a child process that makes the bytes as it sends them (so that
// only the control's memory is measured). "peak_MB" is the process's peak resident size during
// the transfers (the peak is reset before each iteration); it must stay flat from the baseline
// to 200 MB.
#include "LoopbackSocket.h"
#include "ProcessMemory.h"
#include "THTTP.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr qint64 Small = 100 * 1024;
constexpr qint64 Large = 200 * 1024 * 1024;

int ServerPort = 0;

// Answers "GET /<length|chunked>/<size>" with size bytes of a pattern, then closes.
void Serve(int fd)
{
    std::string request;
    if (!ReadRequestHead(fd, request)) {
        ::close(fd);
        return;
    }
    const bool chunked = request.compare(0, 13, "GET /chunked/") == 0;
    const long long size = std::stoll(request.substr(request.find('/', 5) + 1));
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n";
    head += chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: " + std::to_string(size) + "\r\n\r\n";
    std::vector<char> piece(64 * 1024);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = char('a' + i % 26);
    bool ok = SendAll(fd, head.data(), head.size());
    for (long long left = size; ok && left > 0;) {
        const size_t n = size_t(std::min<long long>(left, qint64(piece.size())));
        if (chunked) {
            char length[32];
            const int m = std::snprintf(length, sizeof length, "%zx\r\n", n);
            ok = SendAll(fd, length, size_t(m));
        }
        ok = ok && SendAll(fd, piece.data(), n) && (!chunked || SendAll(fd, "\r\n", 2));
        left -= qint64(n);
    }
    if (ok && chunked)
        SendAll(fd, "0\r\n\r\n", 5);
    CloseAfterResponse(fd);
}



void Transfer(benchmark::State& state)
{
    const qint64 size = state.range(0);
    const int controls = int(state.range(1));
    const bool chunked = state.range(2) != 0;
    const QByteArray url = "http://127.0.0.1:" + QByteArray::number(ServerPort) + (chunked ? "/chunked/" : "/length/")
                         + QByteArray::number(size);
    std::vector<std::unique_ptr<THTTP>> https;
    for (int i = 0; i < controls; ++i)
        https.push_back(std::make_unique<THTTP>());
    qint64 peak = 0;
    qint64 largestChunk = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        ResetPeak();
        int running = controls;
        bool whole = true;
        QEventLoop loop;
        for (int i = 0; i < controls; ++i) {
            THTTP& http = *https[size_t(i)];
            http.OnDocOutput = [&](QObject*, TDocOutput* doc) {
                largestChunk = std::max<qint64>(largestChunk, doc->Data.size());
                if (doc->State == TDocOutput::icDocEnd) {
                    whole = whole && !doc->Incomplete && doc->TotalBytes == size;
                    if (--running == 0)
                        loop.quit();
                }
            };
            http.DocOutput()->FileName = dir.filePath(QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
            http.GetDoc(url);
        }
        loop.exec();
        peak = std::max(peak, StatusKilobytes("VmHWM:"));
        if (!whole || QFileInfo(dir.filePath(QStringLiteral("0001.jpg"))).size() != size)
            state.SkipWithError("a transfer did not bring its whole body");
    }
    state.SetBytesProcessed(state.iterations() * size * controls);
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["largest_chunk_KB"] = double(largestChunk) / 1024.0;
}

void Cases(benchmark::internal::Benchmark* bench)
{
    for (const int chunked : {0, 1})
        for (const int controls : {1, 6})
            for (const qint64 size : {Small, Large})
                bench->Args({size, controls, chunked});
    bench->ArgNames({"bytes", "controls", "chunked"})->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

BENCHMARK(Transfer)->Apply(Cases);

int main(int argc, char** argv)
{
    const pid_t server = ServeFromChild(Serve, ServerPort);
    if (server < 0)
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopChildServer(server);
    return 0;
}
