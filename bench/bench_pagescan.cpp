// The scan of a fetched page over generated pages of 100 KB, 1 MB and 10 MB: the tag cutting
// alone, and with everything a slot then does with each value (page-link test, absolute URL,
// host, the table's normal form and the index). Reported in bytes per second; the goal is at
// least 100 MB/s, the same at every size. WindowExtractPageLinks is the main window's own scan
// of a slot's page, with everything it adds to its tables.
#include "BenchMain.h"
#include "KvMainKr.h"
#include "KvPageScan.h"
#include "KvSettin.h"
#include "KvTag.h"
#include "KvUrl.h"
#include "KvUrlIndex.h"
#include "TLineMemo.h"
#include "TListBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QByteArray Host = "www.example.com";
const QByteArray PageUrl = "http://www.example.com/gallery/2001/index.html";

// A page of the given size made of a typical block of markup with numbered links and images.
QByteArray GeneratePage(qsizetype size)
{
    QByteArray page = "<html><head><title>Gallery</title>"
                      "<link rel=\"stylesheet\" href=\"/style/main.css\"></head><body>\n";
    for (int n = 0; page.size() < size; ++n) {
        const QByteArray number = QByteArray::number(n);
        page += "<table border=0 cellpadding=2><tr><td width=\"120\" valign=top>\n"
                "<a href=\"photo" + number + ".html\"><img src=\"thumbs/t" + number
              + ".jpg\" width=100 height=75 alt=\"photo " + number + "\"></a><br>\n"
                "<font size=-1>Taken on the 2nd day &amp; the <b>third</b> evening.</font></td>\n"
                "<td><a href=\"../2000/photo" + number + ".htm\">last year</a> | "
                "<a href=\"/archive/" + number + "/\">archive</a> | "
                "<a href=\"http://other.example.org/ring/next.cgi?id=" + number + "\">next site</a> | "
                "<a HREF=\"images/big" + number + ".JPG\">full size</a>\n"
                "<!-- counter <img src=\"/cgi-bin/count.gif\"> -->\n"
                "<script language=\"JavaScript\">if (a < b && c > d) { document.write(\"x\"); }</script>\n"
                "<p>Some words of text between the tags, as a page of this kind has many of them: "
                "the scan passes over them without a look.</p></td></tr></table>\n";
    }
    page += "</body></html>\n";
    page.truncate(size);
    return page;
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}

void ExtractPageLinksOnly(benchmark::State& state)
{
    const QByteArray page = GeneratePage(state.range(0));
    qint64 images = 0;
    qint64 links = 0;
    const PageLinkHandlers handlers{
        [](QByteArrayView value) { return IsWantedImage(value, true, true, true); },
        [&](QByteArrayView) { ++images; },
        [&](QByteArrayView) { ++links; },
    };
    for (auto _ : state)
        ExtractPageLinks(page, handlers);
    state.SetBytesProcessed(state.iterations() * page.size());
    state.counters["values"] = double(images + links) / double(state.iterations());
}

// Everything a slot does with each value, through the URL routines alone, for a page at
// pageUrl.
void ScanWithUrls(benchmark::State& state, const QByteArray& page, const QByteArray& pageUrl)
{
    KvUrlIndex linkIndex;
    KvUrlIndex imageIndex;
    const auto add = [](KvUrlIndex& index, const QByteArray& absolute) {
        const QByteArray url = TrimBytes(NormalizeUrl(absolute)).toByteArray();
        if (!index.Contains(url))
            index.Add(url);
    };
    for (auto _ : state) {
        linkIndex.Clear();
        imageIndex.Clear();
        const PageBase base = MakePageBase(Host, pageUrl);
        ExtractPageLinks(page, {
            [](QByteArrayView value) { return IsWantedImage(value, true, true, true); },
            [&](QByteArrayView value) { add(imageIndex, MakeAbsoluteUrl(base, value)); },
            [&](QByteArrayView value) {
                if (!IsPageLink(value))
                    return;
                const QByteArray absolute = MakeAbsoluteUrl(base, value);
                benchmark::DoNotOptimize(GetUrlHost(absolute));
                add(linkIndex, absolute);
            },
        });
    }
    state.SetBytesProcessed(state.iterations() * page.size());
    state.counters["links"] = double(linkIndex.Count());
    state.counters["images"] = double(imageIndex.Count());
}

void ExtractPageLinksWithUrls(benchmark::State& state)
{
    ScanWithUrls(state, GeneratePage(state.range(0)), PageUrl);
}

// A page whose own URL is 100 KB long: its directory is worked out once for the page, so the
// cost per link is that of the long URLs it makes (each relative link becomes a URL of 100 KB:
// 730 MB of them for the page of 1 MB), not of finding the directory again.
void ExtractPageLinksLongPageUrl(benchmark::State& state)
{
    const QByteArray longUrl = "http://www.example.com/" + QByteArray("d").repeated(100 << 10) + "/index.html";
    ScanWithUrls(state, GeneratePage(state.range(0)), longUrl);
}

// A page that is one attribute of "d/../" from end to end.
void ExtractPageLinksHugeAttribute(benchmark::State& state)
{
    const QByteArray page = "<a href=\"" + QByteArray("d/../").repeated(int(state.range(0) / 5)) + "x.html\">";
    QByteArray last;
    const PageLinkHandlers handlers{
        [](QByteArrayView value) { return IsWantedImage(value, true, true, true); },
        [&](QByteArrayView value) { last = MakeAbsoluteUrl(Host, PageUrl, value); },
        [&](QByteArrayView value) { last = MakeAbsoluteUrl(Host, PageUrl, value); },
    };
    for (auto _ : state)
        ExtractPageLinks(page, handlers);
    state.SetBytesProcessed(state.iterations() * page.size());
    state.SetLabel(last.toStdString());
}

// The window's scan of the page in slot 1, starting each time from empty tables, and the views'
// catching up with the lines afterwards.
void WindowExtractPageLinks(benchmark::State& state)
{
    const QByteArray page = GeneratePage(state.range(0));
    FormSetting->CheckJPEG->setChecked(true);
    FormSetting->CheckGIF->setChecked(true);
    FormSetting->CheckBMP->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        FormMain->MenuAllClearClick(nullptr);
        FormMain->FFoundCount = 0;
        FormMain->FSlotHost[1] = Host;
        FormMain->FSlotUrl[1] = PageUrl;
        FormMain->FSlotBuffer[1] = page;
        state.ResumeTiming();
        FormMain->ExtractPageLinks(1);
        // The views catch up with the tables' new lines once the scan has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    state.SetBytesProcessed(state.iterations() * page.size());
    state.counters["links"] = double(FormMain->MemoLink->Count());
    state.counters["images"] = double(FormMain->ImageLink->Count());
}

} // namespace

BENCHMARK(ExtractPageLinksOnly)->Apply(Sizes);
BENCHMARK(ExtractPageLinksWithUrls)->Apply(Sizes);
BENCHMARK(ExtractPageLinksLongPageUrl)->Arg(128 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractPageLinksHugeAttribute)->Apply(Sizes);
BENCHMARK(WindowExtractPageLinks)->Apply(Sizes);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, false);
}
