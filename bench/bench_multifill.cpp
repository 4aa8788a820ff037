// The fill of the multi-image window with 60 photographs of 4000 x 3000 pixels, as the cells
// hold them now (each its file's bytes as read at the fill, from which it decodes only what it
// shows) against the whole-picture baseline (each cell holds its file's bytes and then its
// whole decoded picture, scaled or clipped when it paints), in the same run. Each measurement is a process of its own, so that its peak memory is its
// own: the program's windows, 60 result lines selected, then, timed from the press, the fill
// (the handler's return), the window painted as it shows on the screen (the cells in sight)
// and every one of the 60 cells painted (the client area drawn whole); the process reports the
// three times and its peak resident memory (VmHWM). A third process without the fill gives the
// fixed memory of the windows. Counters per repetition, for the baseline (whole_) and the
// cells as they are (shown_): the three times; peak memory above the fixed part; the ratios of
// the time to all 60 cells painted and of the memory; the files' own bytes (files_MB), which
// the cells hold, and the cells' memory beyond them (shown_beyond_files_MB: the decoded parts
// and what decoding needs), also over the bytes of the pixels the cells show (100 x 100 x 4
// each at the designed layout).
//
//   bench_multifill --benchmark_repetitions=5
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvResultLine.h"
#include "ProcessMemory.h"
#include "ExtArr.h"
#include "StdArr.h"
#include "TListBox.h"
#include "TScrollBox.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numeric>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int Pictures = 60;
constexpr int Distinct = 6;
constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;
constexpr double CellBytes = 100.0 * 100 * 4; // the pixels of one cell at the designed layout

std::unique_ptr<QTemporaryDir> Folder;
QString Self;
std::array<qint64, Pictures> FileBytes{}; // of photo00.jpg to photo59.jpg

// A photograph-like picture: broad colour waves with fine grain, which JPEG keeps at a few
// megabytes as it does a camera's picture.
QByteArray Photograph(int seed)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    quint32 noise = 2463534242u + quint32(seed);
    for (int y = 0; y < PictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < PictureWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise % 25) - 12;
            const double red = 120 + 90 * std::sin((x + 300 * seed) / 410.0) + grain;
            const double green = 120 + 80 * std::cos((y - 200 * seed) / 330.0) + grain;
            const double blue = 120 + 70 * std::sin((x + y) / 520.0 + seed) + grain;
            line[x] = qRgb(qBound(0, int(red), 255), qBound(0, int(green), 255), qBound(0, int(blue), 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 90);
    return bytes;
}

void MakePictures()
{
    Folder = std::make_unique<QTemporaryDir>();
    for (int seed = 0; seed < Distinct; ++seed) {
        const QByteArray bytes = Photograph(seed);
        for (int i = seed; i < Pictures; i += Distinct) {
            QFile file(Folder->filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the pictures");
            FileBytes[size_t(i)] = bytes.size();
        }
    }
}


// The baseline: each cell holds its file's bytes, decoded whole at its first painting.
void FillWhole()
{
    int cell = 0;
    for (int i = 0; i < FormMain->ListImage->Count() && cell < Pictures; ++i, ++cell) {
        const QByteArray path = FormMain->GetListPath(i);
        TPicture picture;
        picture.LoadFromFile(path);
        TImage* image = FormMulti->ArImage->ImageAt(cell);
        image->SetShownPartOnly(false);
        image->SetPicture(picture);
        image->SetStretch(FormMain->CheckStretch->isChecked());
        FormMulti->ArLabel->LabelAt(cell)->SetCaption(QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1)));
    }
    FormMulti->ArrangeThumbnails();
    FormMulti->show();
}

// One measurement in this process: "setup", "whole" or "shown", stretched or not, of the first
// count pictures.
int RunChild(int argc, char** argv)
{
    const QByteArray mode = argv[2];
    const bool stretch = QByteArray(argv[3]) == "1";
    const int count = QByteArray(argv[4]).toInt();
    const QString folder = QString::fromLocal8Bit(argv[5]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareProcess();
    QApplication application(argc, argv);
    InitializeApplication();
    CreateForms();
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name).mid(0, count);
    for (const QString& name : names)
        FormMain->AddResultLine(ResultLineDate(QDate(2026, 12, 16)), 1, QFile::encodeName(QDir(folder).filePath(name)));
    FormMain->ListImage->SelectAll();
    FormMain->CheckStretch->setChecked(stretch);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    qint64 filled = 0;
    qint64 window = 0;
    if (mode != "setup") {
        if (mode == "whole")
            FillWhole();
        else
            FormMain->BtTableClick(nullptr);
        filled = clock.nsecsElapsed();
        if (FormMulti->grab().isNull())
            return 1;
        window = clock.nsecsElapsed();
        // Every cell painted once, also those the window shows only when scrolled to.
        if (FormMulti->ClientArea->grab().isNull())
            return 1;
    }
    const qint64 all = clock.nsecsElapsed();
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(filled), static_cast<long long>(window),
                static_cast<long long>(all), static_cast<long long>(StatusKilobytes("VmHWM:")));
    std::fflush(stdout);
    std::_Exit(0);
}

struct TMeasure {
    double Filled = 0;   // milliseconds from the press
    double Window = 0;
    double All = 0;
    double Megabytes = 0;
};

TMeasure Measure(const char* mode, bool stretch, int count)
{
    const QByteArray command = QFile::encodeName(Self) + " --child " + mode + (stretch ? " 1 " : " 0 ") +
                               QByteArray::number(count) + ' ' + QFile::encodeName(Folder->path()) + " 2>/dev/null";
    FILE* child = popen(command.constData(), "r");
    long long filled = 0;
    long long window = 0;
    long long all = 0;
    long long peak = 0;
    if (!child || std::fscanf(child, "%lld %lld %lld %lld", &filled, &window, &all, &peak) != 4)
        qFatal("the measuring process failed: %s", command.constData());
    pclose(child);
    return {double(filled) / 1e6, double(window) / 1e6, double(all) / 1e6, double(peak) / 1024.0};
}

void MultiFill(benchmark::State& state)
{
    const bool stretch = state.range(0) != 0;
    const int count = int(state.range(1));
    TMeasure setup, whole, shown;
    for (auto _ : state) {
        setup = Measure("setup", stretch, count);
        whole = Measure("whole", stretch, count);
        shown = Measure("shown", stretch, count);
        state.SetIterationTime(shown.All / 1e3);
    }
    const double wholeMemory = whole.Megabytes - setup.Megabytes;
    const double shownMemory = shown.Megabytes - setup.Megabytes;
    for (const auto& [prefix, measure] : {std::pair{"whole_", whole}, std::pair{"shown_", shown}}) {
        state.counters[std::string(prefix) + "fill_ms"] = measure.Filled;
        state.counters[std::string(prefix) + "window_ms"] = measure.Window;
        state.counters[std::string(prefix) + "all_ms"] = measure.All;
    }
    state.counters["time_ratio"] = shown.All / whole.All;
    state.counters["fixed_MB"] = setup.Megabytes;
    state.counters["whole_MB"] = wholeMemory;
    state.counters["shown_MB"] = shownMemory;
    state.counters["memory_ratio"] = shownMemory / wholeMemory;
    // The fill takes the first count files by name.
    const double filesMemory = double(std::accumulate(FileBytes.begin(), FileBytes.begin() + count, qint64(0))) / (1024.0 * 1024.0);
    state.counters["files_MB"] = filesMemory;
    state.counters["shown_beyond_files_MB"] = shownMemory - filesMemory;
    state.counters["beyond_files_per_pixel_bytes"] = (shownMemory - filesMemory) * 1024 * 1024 / (CellBytes * count);
}

} // namespace

// 30 pictures beside 60 tell the memory each further cell costs from the fixed part of a fill.
BENCHMARK(MultiFill)->ArgNames({"stretch", "pictures"})->Args({1, 60})->Args({1, 30})->Args({0, 60})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 6 && QByteArray(argv[1]) == "--child")
        return RunChild(argc, argv);
    Self = QString::fromLocal8Bit(argv[0]);
    if (!Self.startsWith(u'/'))
        Self = QDir::current().absoluteFilePath(Self);
    MakePictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Folder.reset();
    return 0;
}
