// The end of a page fetched through the single-document channel, over generated CP932 pages of
// 100 KB, 1 MB and 10 MB with LF breaks: the main window's end event and the events after it
// that put the source into MemoSrc slice by slice (breaks made CR LF, the text decoded), with
// MemoSrc hidden and with the page "HTTP" shown. The peers are the two pure steps over the
// whole page (the line-break rule alone, and the rule with the CP932 decoding) and the whole
// source put into the shown MemoSrc in one event.
#include "BenchMain.h"
#include "CodePage.h"
#include "KvLineBreak.h"
#include "KvMainKr.h"
#include "THTTP.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype Chunk = 64 << 10;

// A page of the given size: lines of markup with Japanese text, each ended by LF.
QByteArray GeneratePage(qsizetype size)
{
    const QByteArray line = CodePage::FromText(
        QStringLiteral("<tr><td><a href=\"photo.html\">写真の一覧</a></td><td>説明のある行</td></tr>\n"));
    QByteArray page;
    page.reserve(size + line.size());
    while (page.size() < size)
        page += line;
    page.truncate(size);
    return page;
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}

void Bytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void LineBreaksOnly(benchmark::State& state)
{
    const QByteArray page = GeneratePage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CrLfLineBreaks(page));
    Bytes(state);
}

void LineBreaksAndDecoding(benchmark::State& state)
{
    const QByteArray page = GeneratePage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CodePage::ToText(CrLfLineBreaks(page)));
    Bytes(state);
}

// Reports the page to the channel's handler as HTTP0 would: begin and chunks untimed, then the
// end and the events that fill MemoSrc after it, timed, with the page "HTTP" shown and painted
// when asked. The counters give the longest single event (the end or one slice) and the end
// event alone: the time the window cannot answer.
void ChannelEnd(benchmark::State& state, bool show)
{
    const QByteArray page = GeneratePage(state.range(0));
    FormMain->PageControl1->setCurrentWidget(show ? FormMain->TabHTTP : FormMain->TabList);
    QCoreApplication::processEvents();
    TDocOutput output;
    QElapsedTimer clock;
    double longest = 0;
    double endEvents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        output.State = TDocOutput::icDocBegin;
        output.BytesTransferred = 0;
        FormMain->HTTP0DocOutput(FormMain->HTTP0, &output);
        for (qsizetype at = 0; at < page.size(); at += Chunk) {
            output.State = TDocOutput::icDocData;
            output.Data = page.mid(at, Chunk);
            output.BytesTransferred = int(at + output.Data.size());
            FormMain->HTTP0DocOutput(FormMain->HTTP0, &output);
        }
        output.Data.clear();
        output.State = TDocOutput::icDocEnd;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        clock.start();
        FormMain->HTTP0DocOutput(FormMain->HTTP0, &output);
        double event = double(clock.nsecsElapsed()) / 1e6;
        endEvents += event;
        longest = std::max(longest, event);
        while (FormMain->FSourceFillAt >= 0) {
            clock.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
        }
        if (show)
            FormMain->MemoSrc->repaint();
        benchmark::DoNotOptimize(FormMain->MemoSrc->blockCount());
    }
    state.counters["longest_event_ms"] = longest;
    state.counters["end_event_ms"] = endEvents / double(state.iterations());
    Bytes(state);
}

// The peer of the channel's end: the whole source put into the shown MemoSrc in one event.
void WindowWholeSource(benchmark::State& state)
{
    const QByteArray page = GeneratePage(state.range(0));
    FormMain->PageControl1->setCurrentWidget(FormMain->TabHTTP);
    for (auto _ : state) {
        FormMain->MemoSrc->setPlainText(CodePage::ToText(CrLfLineBreaks(page)));
        FormMain->MemoSrc->repaint();
        state.PauseTiming();
        FormMain->MemoSrc->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Bytes(state);
}

void WindowChannelEnd(benchmark::State& state) { ChannelEnd(state, false); }
void WindowChannelEndShown(benchmark::State& state) { ChannelEnd(state, true); }

} // namespace

BENCHMARK(LineBreaksOnly)->Apply(Sizes);
BENCHMARK(LineBreaksAndDecoding)->Apply(Sizes);
BENCHMARK(WindowWholeSource)->Apply(Sizes);
BENCHMARK(WindowChannelEnd)->Apply(Sizes);
BENCHMARK(WindowChannelEndShown)->Apply(Sizes);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, true, [] { FormMain->ShowSystemPages(); });
}
