// The downloaded-image filter on a large JPEG (6000 x 4000) against the full decode of the same
// file: with FormView hidden the ratio test reads the picture's header only, so a filter pass
// costs about the file's read, far below the decode ("vs_decode" is the filter's time over the
// decode's). A 60 x 40 JPEG is the peer for what the filter costs besides the picture.
#include "BenchMain.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "KvView.h"
#include "TListBox.h"
#include "TMaskEdit.h"
#include "TPicture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> Files;

QString WriteJpeg(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 5, (x ^ y) & 0xFF));
    const QString path = Files->filePath(name);
    if (!image.save(path, "jpg", 90))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString Large;
QString Small;

void Prepare()
{
    Files = std::make_unique<QTemporaryDir>();
    Large = WriteJpeg(QStringLiteral("large.jpg"), 6000, 4000);
    Small = WriteJpeg(QStringLiteral("small.jpg"), 60, 40);
    FormSetting->CheckSize->setChecked(false);
    FormSetting->CheckHiritsu->setChecked(true);
    FormSetting->EditHiritsu->SetText(QStringLiteral("200"));
    FormMain->CheckAutoDisp->setChecked(false);
    FormView->hide();
}

// The full decode of the file, in nanoseconds: the median of five.
double DecodeTime(const QString& file)
{
    QList<qint64> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        TPicture picture;
        picture.LoadFromFile(file);
        picture.Image();
        times << clock.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    return double(times[2]);
}

void Filter(benchmark::State& state, const QString& file)
{
    qint64 filterTime = 0;
    for (auto _ : state) {
        FormMain->ListImage->Clear();
        FormMain->FSlotFile[1] = file;
        QElapsedTimer clock;
        clock.start();
        const bool listed = FormMain->CheckDownloadedImage(1);
        const qint64 filter = clock.nsecsElapsed();
        filterTime += filter;
        state.SetIterationTime(double(filter) / 1e9);
        if (!listed)
            state.SkipWithError("the picture was not listed");
    }
    const double decode = DecodeTime(file);
    state.counters["decode_ms"] = decode / 1e6;
    state.counters["vs_decode"] = double(filterTime) / double(state.iterations()) / decode;
}

void FilterLargeJpeg(benchmark::State& state)
{
    Filter(state, Large);
}

void FilterSmallJpeg(benchmark::State& state)
{
    Filter(state, Small);
}

} // namespace

BENCHMARK(FilterLargeJpeg)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FilterSmallJpeg)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, false, Prepare);
}
