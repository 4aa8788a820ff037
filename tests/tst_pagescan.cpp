// The page scan through the real main window: a page in CP932 as a server sends it goes into a
// slot's buffer, and the scan fills the link and image tables, counts the links in the status
// bar, logs what it cannot use and reads the settings dialog's type switches at each value.
#include "CodePage.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "SettingsFixture.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>

using Lines = QList<QByteArray>;

namespace {

const QByteArray Host = "www.example.jp";
const QByteArray PageUrl = "http://www.example.jp/gallery/index.html";

QByteArray Cp932(const char* utf8)
{
    return CodePage::FromText(QString::fromUtf8(utf8));
}

// A literal with the NUL bytes it holds.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray GalleryPage()
{
    QFile file(QStringLiteral(KELVRA_FIXTURES "/gallery-cp932.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The URLs of a table's lines, with their numbers and state words checked on the way.
template <typename Table>
Lines Urls(const Table* table, int firstNumber)
{
    Lines urls;
    for (int i = 0; i < table->Count(); ++i) {
        const QByteArray line = table->Strings(i);
        const QByteArray head = QByteArray::number(i + firstNumber).rightJustified(4, '0') + "  ----     ";
        urls << (line.startsWith(head) ? line.mid(head.size()) : "bad line: " + line);
    }
    return urls;
}

Lines LinkUrls()
{
    return Urls(FormMain->MemoLink, 0);
}

Lines ImageUrls()
{
    return Urls(FormMain->ImageLink, 1);
}

Lines LogLines(const TLineMemo* memo)
{
    Lines lines;
    for (int i = 0; i < memo->Count(); ++i)
        lines << memo->Strings(i);
    return lines;
}

QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

void SetTypes(bool jpeg, bool gif, bool bmp)
{
    FormSetting->CheckJPEG->setChecked(jpeg);
    FormSetting->CheckGIF->setChecked(gif);
    FormSetting->CheckBMP->setChecked(bmp);
}

// Slot s holds a crawled page of the start host.
void Received(int s, const QByteArray& page, const QByteArray& host = Host, const QByteArray& url = PageUrl)
{
    FormMain->FSlotHost[s] = host;
    FormMain->FSlotUrl[s] = url;
    FormMain->FSlotBuffer[s] = page;
    FormMain->FSlotItem[s] = 0;
}

const Lines GalleryLinks{
    "http://www.example.jp/gallery/photo1.html", "http://www.example.jp/index.htm",
    "http://www.example.jp/diary/",              "http://www.example.jp/~taro/top.html",
    "http://other.example.com/",                 "http:///nohost.html",
    "http://www.example.jp/gallery/old.html",
};

} // namespace

class TestPageScan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
        QVERIFY(!GalleryPage().isEmpty());
    }

    void cleanupTestCase() { DestroyForms(); }

    void init()
    {
        FormMain->MenuAllClearClick(nullptr);
        FormMain->FFoundCount = 0;
        SetTypes(true, true, true);
    }

    // Every tag is looked at: page links go to the link table (other hosts too, and a link in a
    // comment), wanted images to the image table whether named by "href" or "src"; a link whose
    // absolute form has no host is logged and still added and counted.
    void galleryPage()
    {
        Received(2, GalleryPage());
        FormMain->ExtractPageLinks(2);
        QCOMPARE(LinkUrls(), GalleryLinks);
        QCOMPARE(ImageUrls(), (Lines{"http://www.example.jp/gallery/parts/line.bmp",
                                     "http://www.example.jp/gallery/thumbs/t1.jpg",
                                     "http://www.example.jp/gallery/big/p2.JPG",
                                     "http://www.example.jp/gallery/" + Cp932("アイコン.gif"),
                                     "http://img.example.net/banner.jpg"}));
        QCOMPARE(FormMain->FFoundCount, 7);
        QCOMPARE(Status(1), QStringLiteral("リンク : 7件"));
        QCOMPARE(LogLines(FormMain->MemoError), Lines{"Error newHost http:///nohost.html"});
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        QVERIFY(FormMain->FSlotBuffer[2].isEmpty());
        QCOMPARE(FormMain->FSlotHost[2], Host);
        QCOMPARE(FormMain->FSlotUrl[2], PageUrl);
    }

    // A page whose links are all in the table already adds nothing and counts nothing; the
    // panel keeps the count of the search.
    void secondScanAddsNothing()
    {
        Received(1, GalleryPage());
        FormMain->ExtractPageLinks(1);
        Received(3, GalleryPage());
        FormMain->ExtractPageLinks(3);
        QCOMPARE(FormMain->MemoLink->Count(), 7);
        QCOMPARE(FormMain->ImageLink->Count(), 5);
        QCOMPARE(FormMain->FFoundCount, 7);
        QCOMPARE(Status(1), QStringLiteral("リンク : 7件"));
        // The host test is made anew for every value, also for one that is then a duplicate.
        QCOMPARE(FormMain->MemoError->Count(), 2);
    }

    // The count goes on from where the search stands; an image named by "href" is not counted.
    void countGoesOnFromSearch()
    {
        FormMain->FFoundCount = 41;
        Received(1, "<a href=\"a.jpg\"><a href=\"a.html\"><a href=\"a.jpg\"><a href=\"b.htm\">");
        FormMain->ExtractPageLinks(1);
        QCOMPARE(FormMain->FFoundCount, 43);
        QCOMPARE(Status(1), QStringLiteral("リンク : 43件"));
        QCOMPARE(ImageUrls(), Lines{"http://www.example.jp/gallery/a.jpg"});
    }

    // The settings dialog's type switches are read at each value: an "href" to a switched-off
    // type is no page link and is dropped, a "src" to one is ignored. The links stay the same.
    void typeSwitchesReadLive_data()
    {
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("gif");
        QTest::addColumn<bool>("bmp");
        QTest::addColumn<Lines>("images");
        const QByteArray dir = "http://www.example.jp/gallery/";
        const QByteArray bmp = dir + "parts/line.bmp", t1 = dir + "thumbs/t1.jpg", p2 = dir + "big/p2.JPG",
                         gif = dir + Cp932("アイコン.gif"), banner = "http://img.example.net/banner.jpg";
        QTest::newRow("all") << true << true << true << Lines{bmp, t1, p2, gif, banner};
        QTest::newRow("no JPEG") << false << true << true << Lines{bmp, gif};
        QTest::newRow("no GIF") << true << false << true << Lines{bmp, t1, p2, banner};
        QTest::newRow("no BMP") << true << true << false << Lines{t1, p2, gif, banner};
        QTest::newRow("GIF only") << false << true << false << Lines{gif};
        QTest::newRow("none") << false << false << false << Lines{};
    }
    void typeSwitchesReadLive()
    {
        QFETCH(bool, jpeg);
        QFETCH(bool, gif);
        QFETCH(bool, bmp);
        QFETCH(Lines, images);
        SetTypes(jpeg, gif, bmp);
        Received(1, GalleryPage());
        FormMain->ExtractPageLinks(1);
        QCOMPARE(ImageUrls(), images);
        QCOMPARE(FormMain->MemoLink->Count(), 7);
        QCOMPARE(FormMain->FFoundCount, 7);
        QCOMPARE(FormMain->IsWantedImage("x.JPG"), jpeg);
        QCOMPARE(FormMain->IsWantedImage(Cp932("画像/表.gif")), gif);
        QCOMPARE(FormMain->IsWantedImage("a.Bmp"), bmp);
    }

    // Links beginning with "/" or "~" go below the slot's host, the start host of the crawl,
    // also when the page itself lies on another host; other relative links below the page's
    // own directory.
    void absoluteUrlsFromSlotFields_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("absolute");
        QTest::newRow("root") << QByteArray("/x.html") << QByteArray("http://start.example/x.html");
        QTest::newRow("tilde") << QByteArray("~u/x.html") << QByteArray("http://start.example/~u/x.html");
        QTest::newRow("relative") << QByteArray("x.html") << QByteArray("http://page.example:8080/a/x.html");
        QTest::newRow("parent") << QByteArray("../../x.html") << QByteArray("http://page.example:8080/x.html");
        QTest::newRow("default port") << QByteArray("http://other:80/./y/") << QByteArray("http://other/y/");
    }
    void absoluteUrlsFromSlotFields()
    {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, absolute);
        Received(5, "<a href=" + link + ">", "start.example", "http://page.example:8080/a/b.html");
        QCOMPARE(FormMain->MakeAbsoluteUrl(5, link), absolute);
        FormMain->ExtractPageLinks(5);
        QCOMPARE(LinkUrls(), Lines{absolute});
    }

    // No page: the normal log names the slot, panel 0 says so, nothing is added.
    void emptyBuffer()
    {
        FormMain->STB->Panels(0)->SetText(QStringLiteral("探索開始..."));
        Received(4, QByteArray());
        FormMain->ExtractPageLinks(4);
        QCOMPARE(LogLines(FormMain->MemoLog), Lines{Cp932("HTML ソース無し 4")});
        QCOMPARE(Status(0), QStringLiteral("HTML ソース無し"));
        QCOMPARE(FormMain->MemoLink->Count() + FormMain->ImageLink->Count(), 0);
        QCOMPARE(FormMain->MemoError->Count(), 0);
    }

    // A slot without its host or page URL: the error log says so and nothing is added.
    void slotWithoutHostOrUrl_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("no host") << QByteArray() << PageUrl;
        QTest::newRow("no URL") << Host << QByteArray();
        QTest::newRow("neither") << QByteArray() << QByteArray();
    }
    void slotWithoutHostOrUrl()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, url);
        Received(6, GalleryPage(), host, url);
        FormMain->ExtractPageLinks(6);
        QCOMPARE(LogLines(FormMain->MemoError), Lines{"Error grHost or grURL"});
        QCOMPARE(FormMain->MemoLink->Count() + FormMain->ImageLink->Count(), 0);
        QCOMPARE(FormMain->FFoundCount, 0);
        QVERIFY(Status(1).isEmpty());
    }

    // Malformed markup through the window: the scan ends, adds what it finds, and empties the
    // buffer, also for a large page that never closes its tag.
    void malformedPage()
    {
        QByteArray page = Bytes("<a href=\"x.html>next<a href=\"><img src=a\0.jpg>\0<<<>>");
        page += "<a href=" + QByteArray(4 << 20, 'y') + ".html";
        Received(1, page);
        FormMain->ExtractPageLinks(1);
        QCOMPARE(FormMain->MemoLink->Count(), 2);
        QCOMPARE(FormMain->MemoLink->Strings(0), QByteArray("0000  ----     http://www.example.jp/gallery/x.htm"));
        QVERIFY(FormMain->MemoLink->Strings(1).endsWith("yyy.html"));
        QCOMPARE(ImageUrls(), Lines{Bytes("http://www.example.jp/gallery/a\0.jpg")});
        QVERIFY(FormMain->FSlotBuffer[1].isEmpty());
    }
};

QTEST_MAIN(TestPageScan)
#include "tst_pagescan.moc"
