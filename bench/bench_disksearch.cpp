// The disk walk against find on the same tree: 100 000 files, a tenth of them ".jpg", in
// directories nested 6 deep, with write dates spread over three years. Each iteration runs
//   find ROOT -type f -iname '*.jpg' -printf '%TD %s %p\n'
// and then RunDiskSearch of the real main window over the same root, each timed on its own;
// "vs_find" is the walk's time over find's. A second benchmark adds 10 000 result lines to the
// list, which must cost less than the walk.
#include "BenchMain.h"
#include "KvMainKr.h"
#include "KvResultLine.h"
#include "KvSettin.h"
#include "TListBox.h"
#include "TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int FileCount = 100'000;
constexpr int Depth = 6;
constexpr int Branching = 4;   // 5460 directories below the root

std::unique_ptr<QTemporaryDir> Tree;
int TreeMatches = 0;

void MakeDirectories(const QByteArray& path, int level, QList<QByteArray>& directories)
{
    directories << path;
    if (level == Depth)
        return;
    for (int i = 0; i < Branching; ++i) {
        const QByteArray child = path + "/d" + QByteArray::number(level) + QByteArray::number(i);
        mkdir(child.constData(), 0755);
        MakeDirectories(child, level + 1, directories);
    }
}

void MakeTree()
{
    Tree = std::make_unique<QTemporaryDir>();
    QList<QByteArray> directories;
    MakeDirectories(QFile::encodeName(Tree->path()), 0, directories);
    const time_t now = time(nullptr);
    const QByteArray filler(200, 'x');
    for (int i = 0; i < FileCount; ++i) {
        const bool picture = i % 10 == 0;
        const QByteArray name = directories[i % directories.size()] + (picture ? "/img" : "/doc")
            + QByteArray::number(i) + (picture ? (i % 30 == 0 ? ".JPG" : ".jpg") : ".txt");
        const int file = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (write(file, filler.constData(), i % filler.size()) < 0)
            qFatal("cannot write %s", name.constData());
        const timespec times[2] = {{now, 0}, {now - time_t(i % 1000) * 86400, 0}};
        futimens(file, times);
        close(file);
        TreeMatches += picture;
    }
}

qint64 RunFind()
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    find.start(QStringLiteral("find"), {Tree->path(), QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-iname"),
                                        QStringLiteral("*.jpg"), QStringLiteral("-printf"), QStringLiteral("%TD %s %p\\n")});
    find.waitForFinished(-1);
    return clock.nsecsElapsed();
}

void DiskSearchVsFind(benchmark::State& state)
{
    FormMain->ComboDirectory->setEditText(Tree->path());
    FormSetting->RadioKekka->SetItemIndex(1);
    FormSetting->CheckJPEG->setChecked(true);
    qint64 findTime = 0;
    qint64 walkTime = 0;
    for (auto _ : state) {
        findTime += RunFind();
        QElapsedTimer clock;
        clock.start();
        FormMain->RunDiskSearch();
        const qint64 walk = clock.nsecsElapsed();
        walkTime += walk;
        state.SetIterationTime(double(walk) / 1e9);
        if (FormMain->ListImage->Count() != TreeMatches)
            state.SkipWithError("the walk did not list every picture");
    }
    state.counters["find_ms"] = double(findTime) / 1e6 / double(state.iterations());
    state.counters["vs_find"] = double(walkTime) / double(findTime);
}

void AddResultLines(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString date = ResultLineDate(QDate(2024, 5, 17));
    for (auto _ : state) {
        FormMain->ListImage->Clear();
        for (int i = 0; i < lines; ++i) {
            const QByteArray path = QFile::encodeName(Tree->path() + QStringLiteral("/d00/d11/img%1.jpg").arg(i));
            FormMain->AddResultLine(date, 1000 + i, path);
        }
    }
}

} // namespace

BENCHMARK(DiskSearchVsFind)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(AddResultLines)->Arg(10'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, true, MakeTree);
}
