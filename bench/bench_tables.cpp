// Adds to the link table (the memo) and the image table (the list box), each with its URL index,
// as the page scan makes them: the index answers whether a URL is there, and a new one becomes a
// formatted line. The event loop runs after every page's worth of adds, so that scroll bars and
// painting are paid for too. Time per add must not grow with the number of lines. The Window
// cases do the same through the main window's own update, shown on its page "URL".
#include "BenchMain.h"
#include "KvMainKr.h"
#include "KvTableLine.h"
#include "KvUrlIndex.h"
#include "TLineMemo.h"
#include "TListBox.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int PageLinks = 100;  // adds between two runs of the event loop

QByteArray UrlOf(int i)
{
    return "http://host/dir" + QByteArray::number(i % 97) + "/page" + QByteArray::number(i) + ".html";
}

// The add of a table: nothing when the index holds the URL, else a new last line numbered from
// the line count (plus one for the image table).
template <typename Table>
bool AddLine(Table& table, KvUrlIndex& index, const QByteArray& url, int numberBase)
{
    if (index.Contains(url))
        return false;
    table.Add(FormatTableLine(table.Count() + numberBase, TableStatusWords()[0], url));
    index.Add(url);
    return true;
}

// A page's worth of links: half of them new, half already in the table.
template <typename Table>
void AddPage(Table& table, KvUrlIndex& index, int& next, int numberBase)
{
    for (int i = 0; i < PageLinks / 2; ++i) {
        benchmark::DoNotOptimize(AddLine(table, index, UrlOf(next), numberBase));
        benchmark::DoNotOptimize(AddLine(table, index, UrlOf(next / 2), numberBase));
        ++next;
    }
    QCoreApplication::processEvents();
}

template <typename Table>
void Show(Table& table)
{
    table.resize(640, 300);
    table.show();
    QCoreApplication::processEvents();
}

// Adds pages to a shown table until it holds at least the given number of lines.
template <typename Table>
void FillUpTo(Table& table, KvUrlIndex& index, int& next, int lines, int numberBase)
{
    while (table.Count() < lines)
        AddPage(table, index, next, numberBase);
}

// Fills an empty table up to the given number of lines.
template <typename Table>
void Fill(benchmark::State& state, int numberBase)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        Table table;
        Show(table);
        KvUrlIndex index;
        int next = 0;
        FillUpTo(table, index, next, lines, numberBase);
    }
    state.counters["per_add"] = benchmark::Counter(double(state.iterations()) * lines,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Adds a few pages to a table that already holds the given number of lines.
template <typename Table>
void AddAt(benchmark::State& state, int numberBase)
{
    const int lines = int(state.range(0));
    Table table;
    Show(table);
    KvUrlIndex index;
    int next = 0;
    FillUpTo(table, index, next, lines, numberBase);
    const int before = table.Count();
    for (auto _ : state)
        AddPage(table, index, next, numberBase);
    state.counters["per_add"] = benchmark::Counter(table.Count() - before,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Marks lines spread over a table of the given number of lines, as the slots do.
template <typename Table>
void MarkAt(benchmark::State& state, int numberBase)
{
    const int lines = int(state.range(0));
    Table table;
    Show(table);
    KvUrlIndex index;
    int next = 0;
    FillUpTo(table, index, next, lines, numberBase);
    int row = 0;
    int code = 1;
    for (auto _ : state) {
        for (int i = 0; i < PageLinks; ++i) {
            row = (row + 7919) % table.Count();
            table.SetStrings(row, MarkTableLine(table.Strings(row), TableStatusWords()[code]));
            code = code % 3 + 1;
        }
        QCoreApplication::processEvents();
    }
    state.counters["per_mark"] = benchmark::Counter(double(state.iterations()) * PageLinks,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The main window's update of one table, add or mark.
bool WindowUpdate(bool image, int index, int operation, const QByteArray& url, int code)
{
    return image ? FormMain->UpdateImageTable(index, operation, url, code)
                 : FormMain->UpdateLinkTable(index, operation, url, code);
}

int WindowCount(bool image)
{
    return image ? FormMain->ImageLink->Count() : FormMain->MemoLink->Count();
}

// A page's worth of links through the window: half of them new, half already in the table.
void WindowAddPage(bool image, int& next)
{
    for (int i = 0; i < PageLinks / 2; ++i) {
        benchmark::DoNotOptimize(WindowUpdate(image, 0, TFormMain::TableAdd, UrlOf(next), 0));
        benchmark::DoNotOptimize(WindowUpdate(image, 0, TFormMain::TableAdd, UrlOf(next / 2), 0));
        ++next;
    }
    QCoreApplication::processEvents();
}

// Empties the window's tables and logs and fills one table up to the given number of lines.
int WindowFill(bool image, int lines)
{
    FormMain->MenuAllClearClick(nullptr);
    FormMain->PageControl1->setCurrentWidget(FormMain->TabURL);
    QCoreApplication::processEvents();
    int next = 0;
    while (WindowCount(image) < lines)
        WindowAddPage(image, next);
    return next;
}

// Adds a few pages through the window to a table that already holds the given number of lines.
void WindowAddAt(benchmark::State& state, bool image)
{
    int next = WindowFill(image, int(state.range(0)));
    const int before = WindowCount(image);
    for (auto _ : state)
        WindowAddPage(image, next);
    state.counters["per_add"] = benchmark::Counter(WindowCount(image) - before,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Marks lines spread over a table through the window, as the slots do; the image table's mark
// also logs the line.
void WindowMarkAt(benchmark::State& state, bool image)
{
    WindowFill(image, int(state.range(0)));
    const int count = WindowCount(image);
    int row = 0;
    int code = 1;
    for (auto _ : state) {
        for (int i = 0; i < PageLinks; ++i) {
            row = (row + 7919) % count;
            benchmark::DoNotOptimize(WindowUpdate(image, row, TFormMain::TableMark, "u", code));
            code = code % 3 + 1;
        }
        QCoreApplication::processEvents();
    }
    state.counters["per_mark"] = benchmark::Counter(double(state.iterations()) * PageLinks,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LinkTableFill(benchmark::State& state) { Fill<TLineMemo>(state, 0); }
void ImageTableFill(benchmark::State& state) { Fill<TListBox>(state, 1); }
void LinkTableAddAt(benchmark::State& state) { AddAt<TLineMemo>(state, 0); }
void ImageTableAddAt(benchmark::State& state) { AddAt<TListBox>(state, 1); }
void LinkTableMarkAt(benchmark::State& state) { MarkAt<TLineMemo>(state, 0); }
void ImageTableMarkAt(benchmark::State& state) { MarkAt<TListBox>(state, 1); }
void WindowLinkTableAddAt(benchmark::State& state) { WindowAddAt(state, false); }
void WindowImageTableAddAt(benchmark::State& state) { WindowAddAt(state, true); }
void WindowLinkTableMarkAt(benchmark::State& state) { WindowMarkAt(state, false); }
void WindowImageTableMarkAt(benchmark::State& state) { WindowMarkAt(state, true); }

} // namespace

BENCHMARK(LinkTableFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageTableFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Few pages, so that the table keeps about its size; the median of five runs evens out noise.
BENCHMARK(LinkTableAddAt)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageTableAddAt)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinkTableMarkAt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageTableMarkAt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowLinkTableAddAt)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowImageTableAddAt)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowLinkTableMarkAt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowImageTableMarkAt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, true);
}
