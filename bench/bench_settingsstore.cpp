// The settings store over files of 1 000, 10 000 and 100 000 values, in a configuration
// directory of its own: an open (the file read and every name indexed) with one read, and a
// whole store (open, one value changed, free, so the file is rewritten). The time per value
// must stay flat from 1 000 to 100 000 values; an open of 100 000 values must take well under
// a second.
#include "RegIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Key = QStringLiteral("\\SoftWare\\Ulvane\\Bench");

QString ValueName(int n)
{
    return QStringLiteral("fmBench.Value%1").arg(n);
}

// A file of count values, half in each of the two sections, as the store writes them.
void WriteStore(int count)
{
    {
        TRegIniFile store(Key);
        QFile::resize(store.FileName(), 0);
    }
    TRegIniFile store(Key);
    for (int n = 0; n < count; ++n)
        store.WriteString(n % 2 ? QStringLiteral("Setting") : QStringLiteral("Window"), ValueName(n),
                          QStringLiteral("text of value %1, with blanks  ").arg(n));
    store.Free();
}

void Open(benchmark::State& state)
{
    const int count = int(state.range(0));
    WriteStore(count);
    for (auto _ : state) {
        TRegIniFile store(Key);
        benchmark::DoNotOptimize(store.ReadString(QStringLiteral("Setting"), ValueName(count - 1), QString()));
    }
    state.counters["per_value"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void OpenChangeFree(benchmark::State& state)
{
    const int count = int(state.range(0));
    WriteStore(count);
    int round = 0;
    for (auto _ : state) {
        TRegIniFile store(Key);
        store.WriteInteger(QStringLiteral("Window"), ValueName(0), ++round);
        store.Free();
    }
    state.counters["per_value"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(Open)->Apply(Sizes);
BENCHMARK(OpenChangeFree)->Apply(Sizes);

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
