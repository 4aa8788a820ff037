// The tag and URL routines and the page scan, on bytes: the cutting routines, the wanted-image and
// page-link tests, absolute URLs and their normal form, and a scan that survives any page.
#include "KvPageScan.h"
#include "KvTag.h"
#include "KvUrl.h"

#include <QRandomGenerator>
#include <QTest>

using Bytes = QList<QByteArray>;

namespace {

const QByteArray SlotHost = "host";
const QByteArray PageUrl = "http://host/a/b.html";

// The normal form computed step by step as described: the default port, then every first
// "/../" replaced by the directory of what precedes it and "/", then every first "/./" by "/".
QByteArray NormalizeStepByStep(QByteArray url)
{
    // Only the first "//" marks the authority. Requiring at least three bytes after it keeps mid
    // from reaching back into the "//" itself, and ":80" is removed only where it ends the
    // authority.
    const qsizetype authority = url.indexOf("//");
    if (authority >= 0) {
        qsizetype end = url.indexOf('/', authority + 2);
        if (end < 0)
            end = url.size();
        if (end - (authority + 2) >= 3 && url.mid(end - 3, 3) == ":80")
            url.remove(end - 3, 3);
    }
    for (qsizetype at; (at = url.indexOf("/../")) >= 0;)
        url = GetUrlDirectory(url.left(at)) + "/" + url.mid(at + 4);
    for (qsizetype at; (at = url.indexOf("/./")) >= 0;)
        url = url.left(at) + "/" + url.mid(at + 3);
    return url;
}

// Records every handler call in order, tagged "image:" or "link:", so that two scans can be
// compared as plain lists.
struct ScanRecord {
    Bytes Calls;
    // The image test captures the three switches by value, while the two recorders capture this.
    // The record must therefore outlive the handlers it returns.
    PageLinkHandlers Handlers(bool jpeg = true, bool gif = true, bool bmp = true)
    {
        return {
            [=](QByteArrayView value) { return IsWantedImage(value, jpeg, gif, bmp); },
            [this](QByteArrayView value) { Calls << "image:" + value.toByteArray(); },
            [this](QByteArrayView value) { Calls << "link:" + value.toByteArray(); },
        };
    }
};

// Scans a page with everything a fetched page goes through: every value must be a non-empty
// view into the page, and every link and image must come out as an absolute URL.
int ScanWithUrlWork(const QByteArray& page, Bytes* urls = nullptr)
{
    int values = 0;
    // QVERIFY inside this lambda returns only from the lambda. A bad value is recorded as a
    // failure and the scan goes on, so callers must check QTest::currentTestFailed afterwards.
    const auto inPage = [&](QByteArrayView value) {
        QVERIFY(!value.isEmpty());
        QVERIFY(value.data() >= page.constData());
        QVERIFY(value.data() + value.size() <= page.constData() + page.size());
    };
    // The handlers are in the same order as in ScanRecord: the image test, then the image value,
    // then the link value.
    PageLinkHandlers handlers{
        [&](QByteArrayView value) { return IsWantedImage(value, true, true, true); },
        [&](QByteArrayView value) {
            inPage(value);
            ++values;
            const QByteArray url = MakeAbsoluteUrl(SlotHost, PageUrl, value);
            if (urls)
                *urls << url;
        },
        [&](QByteArrayView value) {
            inPage(value);
            ++values;
            // Link values that are not page links are counted and checked but not resolved. Each
            // page link that is resolved also goes through GetUrlHost, with the result unused.
            if (!IsPageLink(value))
                return;
            const QByteArray url = MakeAbsoluteUrl(SlotHost, PageUrl, value);
            GetUrlHost(url);
            if (urls)
                *urls << url;
        },
    };
    ExtractPageLinks(page, handlers);
    // The count covers every value handed on, page link or not.
    return values;
}

} // namespace

class TestKvTag : public QObject {
    Q_OBJECT
private slots:
    void splitAt_data()
    {
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("rest");
        // SplitAt finds the separator ignoring ASCII letter case, puts what precedes it into
        // before and leaves what follows in remaining. When there is no match, including with an
        // empty separator, before takes the whole text and remaining is empty.
        QTest::newRow("first occurrence") << QByteArray(">") << QByteArray("a>b>c") << QByteArray("a") << QByteArray("b>c");
        QTest::newRow("at byte 1") << QByteArray("/") << QByteArray("/x") << QByteArray("") << QByteArray("x");
        QTest::newRow("letter case") << QByteArray("HREF") << QByteArray("a href=x") << QByteArray("a ") << QByteArray("=x");
        // 0xE1 and 0xC1 differ only in the bit that separates ASCII upper and lower case, yet the
        // row expects no match.
        QTest::newRow("high bytes are not folded") << QByteArray("\xe1") << QByteArray("a\xc1z") << QByteArray("a\xc1z") << QByteArray("");
        QTest::newRow("not found") << QByteArray("//") << QByteArray("abc") << QByteArray("abc") << QByteArray("");
        QTest::newRow("empty separator") << QByteArray("") << QByteArray("abc") << QByteArray("abc") << QByteArray("");
        QTest::newRow("empty text") << QByteArray("/") << QByteArray("") << QByteArray("") << QByteArray("");
        QTest::newRow("separator at the end") << QByteArray("src") << QByteArray("img SRC") << QByteArray("img ") << QByteArray("");
    }
    void splitAt()
    {
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, rest);
        QByteArrayView remaining = text;
        QByteArrayView before;
        SplitAt(separator, remaining, before);
        QCOMPARE(before.toByteArray(), head);
        QCOMPARE(remaining.toByteArray(), rest);
    }

    void skipPast_data()
    {
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("rest");
        // Unlike SplitAt, SkipPast matches letter case exactly and leaves remaining untouched when
        // it finds nothing.
        QTest::newRow("found") << QByteArray("http://") << QByteArray("http://h/p") << true << QByteArray("h/p");
        QTest::newRow("anywhere") << QByteArray("=") << QByteArray("a = b") << true << QByteArray(" b");
        QTest::newRow("letter case counts") << QByteArray("http://") << QByteArray("HTTP://h/") << false << QByteArray("HTTP://h/");
        QTest::newRow("not found") << QByteArray("=") << QByteArray("a href") << false << QByteArray("a href");
    }
    void skipPast()
    {
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QFETCH(QByteArray, rest);
        QByteArrayView remaining = text;
        QCOMPARE(SkipPast(separator, remaining), found);
        QCOMPARE(remaining.toByteArray(), rest);
    }

    void getUrlHost_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("host");
        QTest::newRow("port stays") << QByteArray("http://host:800/a.html") << QByteArray("host:800");
        QTest::newRow("https") << QByteArray("https://host/a") << QByteArray("https:");
        QTest::newRow("upper case") << QByteArray("HTTP://host/a") << QByteArray("");
        QTest::newRow("no host") << QByteArray("http://") << QByteArray("");
        QTest::newRow("ftp") << QByteArray("ftp://host/a") << QByteArray("");
        QTest::newRow("no path") << QByteArray("http://host") << QByteArray("host");
        QTest::newRow("no scheme, no slash") << QByteArray("httpdocs/x.html") << QByteArray("httpdocs");
        QTest::newRow("not at byte 1") << QByteArray(" http://host/") << QByteArray("");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }
    void getUrlHost()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, host);
        QCOMPARE(GetUrlHost(url), host);
    }

    void getUrlDirectory_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("directory");
        // The directory is everything before the last "/" found after "//", even one inside a
        // query. A URL with no "/" after the host is returned as it is, and a text without "//"
        // gets "//" appended.
        QTest::newRow("file") << QByteArray("http://host/a/b/c.html") << QByteArray("http://host/a/b");
        QTest::newRow("final slash") << QByteArray("http://host/a/") << QByteArray("http://host/a");
        QTest::newRow("root") << QByteArray("http://host/") << QByteArray("http://host");
        QTest::newRow("host only") << QByteArray("http://host") << QByteArray("http://host");
        QTest::newRow("slash in query") << QByteArray("http://host/a?x=1/2") << QByteArray("http://host/a?x=1");
        QTest::newRow("no //") << QByteArray("abc") << QByteArray("abc//");
        QTest::newRow("empty") << QByteArray("") << QByteArray("//");
        QTest::newRow("empty host") << QByteArray("http:///x") << QByteArray("http://");
    }
    void getUrlDirectory()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, directory);
        QCOMPARE(GetUrlDirectory(url), directory);
    }

    void getNextTag_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<Bytes>("tags");
        // A tag is the bytes between the last "<" before a ">" and that ">". Text before a "<" is
        // skipped. Once no "<" is left, the rest up to the next ">" or the end comes out as a tag
        // too, as " --" and " tail href=z.html" show.
        QTest::newRow("in order, text passed over")
            << QByteArray("<html><body><a href=x.html>link</a></body>")
            << Bytes{"html", "body", "a href=x.html", "/a", "/body"};
        QTest::newRow("stray > in text") << QByteArray("<p>a > b<br>") << Bytes{"p", "br"};
        QTest::newRow("several < before >") << QByteArray("< <a href=q.htm>") << Bytes{"a href=q.htm"};
        QTest::newRow("tag in a comment") << QByteArray("<!-- <a href=c.html> -->") << Bytes{"a href=c.html", " --"};
        QTest::newRow("text after the last >") << QByteArray("<p> tail href=z.html") << Bytes{"p", " tail href=z.html"};
        QTest::newRow("ends inside a tag") << QByteArray("<p>text<a href=y.html") << Bytes{"p", "a href=y.html"};
        QTest::newRow("no > at all") << QByteArray("<a href=x.html") << Bytes{"a href=x.html"};
        QTest::newRow("empty tag") << QByteArray("<>x") << Bytes{"", "x"};
        QTest::newRow("empty source") << QByteArray("") << Bytes{};
    }
    void getNextTag()
    {
        QFETCH(QByteArray, source);
        QFETCH(Bytes, tags);
        QByteArrayView remaining = source;
        QByteArrayView tag;
        Bytes found;
        GetNextTag(remaining, tag);
        // The loop stops only on an empty tag with nothing remaining. An empty tag with bytes
        // still left, as in "<>x", is recorded.
        while (!tag.isEmpty() || !remaining.isEmpty()) {
            found << tag.toByteArray();
            GetNextTag(remaining, tag);
        }
        QCOMPARE(found, tags);
    }

    void getAttribute_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");
        // The name matches in any letter case, even inside a longer word such as lowsrc, but not
        // at the tag's first byte. An occurrence not followed by optional blanks and "=" is passed
        // over. Single quotes stay, and the value does not end at a tab or a line break.
        QTest::newRow("double quotes") << QByteArray("href") << QByteArray("a href=\"x.html\"") << true << QByteArray("x.html");
        QTest::newRow("upper case, blanks") << QByteArray("href") << QByteArray("a HREF = x.html") << true << QByteArray("x.html");
        QTest::newRow("next attribute") << QByteArray("href") << QByteArray("a href=x.html target=_top") << true << QByteArray("x.html");
        QTest::newRow("single quotes stay") << QByteArray("href") << QByteArray("a href='x.html'") << true << QByteArray("'x.html'");
        QTest::newRow("blank inside quotes") << QByteArray("href") << QByteArray("a href=\"x y.html\"") << false << QByteArray();
        QTest::newRow("cut at the blank") << QByteArray("href") << QByteArray("a href=\"abc def.html\"") << true << QByteArray("ab");
        QTest::newRow("two quotes") << QByteArray("href") << QByteArray("a href=\"\"") << false << QByteArray();
        QTest::newRow("one quote") << QByteArray("href") << QByteArray("a href=\"") << false << QByteArray();
        QTest::newRow("no =") << QByteArray("href") << QByteArray("a href") << false << QByteArray();
        QTest::newRow("nothing after =") << QByteArray("href") << QByteArray("a href=") << false << QByteArray();
        QTest::newRow("name at byte 1") << QByteArray("href") << QByteArray("href=x.html") << false << QByteArray();
        QTest::newRow("name absent") << QByteArray("href") << QByteArray("img alt=x") << false << QByteArray();
        QTest::newRow("empty tag") << QByteArray("href") << QByteArray("") << false << QByteArray();
        QTest::newRow("name inside another value")
            << QByteArray("href") << QByteArray("a title=\"href\" href=y.html") << true << QByteArray("y.html");
        QTest::newRow("line break stays") << QByteArray("href") << QByteArray("a href=x.html\n") << true << QByteArray("x.html\n");
        QTest::newRow("tab does not end it") << QByteArray("href") << QByteArray("a href=x.html\tid=1") << true << QByteArray("x.html\tid=1");
        QTest::newRow("name inside a longer word") << QByteArray("src") << QByteArray("img lowsrc=l.gif src=h.jpg") << true << QByteArray("l.gif");
        // The closing double quote is stripped only at the very end of the tag, so "a.gif\"/"
        // keeps it.
        QTest::newRow("quote before /") << QByteArray("src") << QByteArray("img src=\"a.gif\"/") << true << QByteArray("a.gif\"");
    }
    void getAttribute()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, tag);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        QByteArrayView result;
        QCOMPARE(GetAttribute(name, tag, result), found);
        if (found)
            QCOMPARE(result.toByteArray(), value);
    }

    void isWantedImage_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("gif");
        QTest::addColumn<bool>("bmp");
        QTest::addColumn<bool>("wanted");
        // The extension after the last point must be exactly jpg, gif or bmp in any letter case,
        // and its type must be switched on. ".jpeg", ".png", a query, or a "\\" or ":" after the
        // point all fail.
        QTest::newRow("x.JPG") << QByteArray("x.JPG") << true << true << true << true;
        QTest::newRow("a.jpeg") << QByteArray("a.jpeg") << true << true << true << false;
        QTest::newRow("query") << QByteArray("a.jpg?x=1") << true << true << true << false;
        QTest::newRow("point in a directory") << QByteArray("http://host/dir.old/img") << true << true << true << false;
        QTest::newRow("gif off") << QByteArray("a.gif") << true << false << true << false;
        QTest::newRow("gif on") << QByteArray("a.gif") << false << true << false << true;
        QTest::newRow("bmp on") << QByteArray("http://host/a.BMP") << false << false << true << true;
        QTest::newRow("bmp off") << QByteArray("a.bmp") << true << true << false << false;
        QTest::newRow("jpeg off") << QByteArray("a.jpg") << false << true << true << false;
        QTest::newRow("backslash last") << QByteArray("c:\\dir.jpg\\a") << true << true << true << false;
        QTest::newRow("colon last") << QByteArray("a.jpg:") << true << true << true << false;
        QTest::newRow("png") << QByteArray("a.png") << true << true << true << false;
        QTest::newRow("empty") << QByteArray("") << true << true << true << false;
        QTest::newRow("extension alone") << QByteArray(".gif") << true << true << true << true;
        // CP932 lead bytes are honoured. A lead byte takes the byte after it, so a point right
        // after 0x95 is no extension point. A 0x5C second byte is not a backslash. A lead byte
        // after "jpg" spoils the extension.
        QTest::newRow("lead byte takes the point after it") << QByteArray("a\x95.jpg") << true << true << true << false;
        QTest::newRow("second byte 0x5C is no backslash") << QByteArray("\x95\x5c.jpg") << true << true << true << true;
        QTest::newRow("lead byte at the end") << QByteArray("a.jpg\x95") << true << true << true << false;
    }
    void isWantedImage()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, jpeg);
        QFETCH(bool, gif);
        QFETCH(bool, bmp);
        QFETCH(bool, wanted);
        QCOMPARE(IsWantedImage(url, jpeg, gif, bmp), wanted);
    }

    // The extension as spelled, which names the file of a viewed picture, and the view
    // commands' own test on the last four bytes.
    void viewedUrl_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("extension");
        QTest::addColumn<bool>("viewable");
        // Per the rows, UrlExtension runs from the last point to the end, past "/" but not past
        // ":". It is empty when no point is found, as with a port or a point taken by a lead byte.
        // IsViewableUrl instead tests whether the last four bytes are ".jpg" in any letter case.
        QTest::newRow("upper case") << QByteArray("http://host/a/B.JPG") << QByteArray(".JPG") << true;
        QTest::newRow("mixed case") << QByteArray("http://host/b.JpG") << QByteArray(".JpG") << true;
        QTest::newRow(".jpeg") << QByteArray("http://host/a.jpeg") << QByteArray(".jpeg") << false;
        QTest::newRow("query after .jpg") << QByteArray("http://host/a.jpg?x") << QByteArray(".jpg?x") << false;
        QTest::newRow(".gif") << QByteArray("http://host/a.gif") << QByteArray(".gif") << false;
        QTest::newRow("port, no point") << QByteArray("http://127.0.0.1:80/img") << QByteArray() << false;
        QTest::newRow("directory with a point") << QByteArray("http://host/d.x/img") << QByteArray(".x/img") << false;
        QTest::newRow("lead byte takes the point") << QByteArray("http://h:8/a\x95.jpg") << QByteArray() << true;
        QTest::newRow("0x5C second byte") << QByteArray("http://host/\x95\x5c.jpg") << QByteArray(".jpg") << true;
        QTest::newRow("shorter than 4") << QByteArray("jpg") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << false;
    }
    void viewedUrl()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, extension);
        QFETCH(bool, viewable);
        QCOMPARE(UrlExtension(url).toByteArray(), extension);
        QCOMPARE(IsViewableUrl(url), viewable);
    }

    void isPageLink_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("kept");
        // A page link ends in "/", "htm" or "html" in any letter case, with nothing after it. That
        // is why "x.shtml" and a bare "htm" pass, while a fragment, a line break or a host with no
        // final "/" fail.
        QTest::newRow("dir/") << QByteArray("dir/") << true;
        QTest::newRow("x.HTM") << QByteArray("x.HTM") << true;
        QTest::newRow("x.shtml") << QByteArray("x.shtml") << true;
        QTest::newRow("x.Html") << QByteArray("x.Html") << true;
        QTest::newRow("x.html#top") << QByteArray("x.html#top") << false;
        QTest::newRow("x.asp") << QByteArray("x.asp") << false;
        QTest::newRow("host without final /") << QByteArray("http://host") << false;
        QTest::newRow("line break after") << QByteArray("x.html\n") << false;
        QTest::newRow("htm alone") << QByteArray("htm") << true;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void isPageLink()
    {
        QFETCH(QByteArray, link);
        QFETCH(bool, kept);
        QCOMPARE(IsPageLink(link), kept);
    }

    void makeAbsoluteUrl_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("absolute");
        QTest::newRow("/x.html") << QByteArray("/x.html") << QByteArray("http://host/x.html");
        QTest::newRow("~u/x.html") << QByteArray("~u/x.html") << QByteArray("http://host/~u/x.html");
        QTest::newRow("x.html") << QByteArray("x.html") << QByteArray("http://host/a/x.html");
        QTest::newRow("./x.html") << QByteArray("./x.html") << QByteArray("http://host/a/x.html");
        QTest::newRow("../x.html") << QByteArray("../x.html") << QByteArray("http://host/x.html");
        QTest::newRow("//other/x.html") << QByteArray("//other/x.html") << QByteArray("http://host//other/x.html");
        QTest::newRow("HTTP://other/x.html") << QByteArray("HTTP://other/x.html") << QByteArray("http://host/a/HTTP://other/x.html");
        QTest::newRow("httpdocs/x.html") << QByteArray("httpdocs/x.html") << QByteArray("httpdocs/x.html");
        QTest::newRow("absolute is normalised") << QByteArray("http://other:80/p/../x.html") << QByteArray("http://other/x.html");
    }
    void makeAbsoluteUrl()
    {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, absolute);
        QCOMPARE(MakeAbsoluteUrl(SlotHost, PageUrl, link), absolute);
    }

    void normalizeUrl_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("normal");
        QTest::newRow("default port") << QByteArray("http://host:80/a.html") << QByteArray("http://host/a.html");
        QTest::newRow("default port, no path") << QByteArray("http://host:80") << QByteArray("http://host");
        QTest::newRow("other port") << QByteArray("http://host:800/a.html") << QByteArray("http://host:800/a.html");
        QTest::newRow(":80 in the path") << QByteArray("http://host/a:80/b.html") << QByteArray("http://host/a:80/b.html");
        QTest::newRow("/../") << QByteArray("http://host/a/b/../c.html") << QByteArray("http://host/a/c.html");
        QTest::newRow("/../ past the host") << QByteArray("http://host/a/b/../../../../c.html") << QByteArray("http://host/c.html");
        QTest::newRow("/./") << QByteArray("http://host/a/./b/./c.html") << QByteArray("http://host/a/b/c.html");
        QTest::newRow("/../ before /./") << QByteArray("http://host/a/./../b.html") << QByteArray("http://host/a/b.html");
        QTest::newRow("final /..") << QByteArray("http://host/a/..") << QByteArray("http://host/a/..");
        QTest::newRow("final /.") << QByteArray("http://host/a/.") << QByteArray("http://host/a/.");
        QTest::newRow("/../ after the host") << QByteArray("http://host/../c") << QByteArray("http://host/c");
        QTest::newRow("no // before /../") << QByteArray("a/../b") << QByteArray("a///b");
        QTest::newRow("/../ at byte 1") << QByteArray("/../x") << QByteArray("///x");
        QTest::newRow("/./ run") << QByteArray("http://h/././././x") << QByteArray("http://h/x");
    }
    // Both NormalizeUrl and the step-by-step reference must give the expected form, so the
    // reference is itself checked against the rows.
    void normalizeUrl()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, normal);
        QCOMPARE(NormalizeUrl(url), normal);
        QCOMPARE(NormalizeStepByStep(url), normal);
    }

    // The one-pass normal form equals the step-by-step one on every text of up to ten bytes of
    // "/", "." and "a", and on random texts made of the pieces that matter.
    void normalizeUrlEqualsStepByStep()
    {
        // Every text over the three-byte alphabet is generated by counting in base 3, with
        // digits[0] the lowest digit. When the carry runs past the last digit (i == length), all
        // 3^length texts of that length have been seen.
        const char alphabet[] = {'/', '.', 'a'};
        QByteArray url;
        int checked = 0;
        for (int length = 0; length <= 10; ++length) {
            QList<int> digits(length, 0);
            for (;;) {
                url.resize(length);
                for (int i = 0; i < length; ++i)
                    url[i] = alphabet[digits[i]];
                if (NormalizeUrl(url) != NormalizeStepByStep(url))
                    QFAIL(qPrintable("differs for " + url));
                ++checked;
                int i = 0;
                while (i < length && ++digits[i] == 3)
                    digits[i++] = 0;
                if (i == length)
                    break;
            }
        }
        // 1 + 3 + 9 + … + 3^10 = (3^11 − 1) / 2 = 88573 texts, the empty text included. Reaching
        // this count shows that the enumeration skipped none.
        QCOMPARE(checked, 88573);

        // Random texts of 0 to 11 pieces. The fixed seed makes every run test the same 20000
        // texts.
        const QByteArray pieces[] = {"/", ".", "..", "a", ":80", "//", "/../", "/./", "http://h", "~"};
        QRandomGenerator random(20240611);
        for (int n = 0; n < 20000; ++n) {
            url.clear();
            const int count = random.bounded(12);
            for (int i = 0; i < count; ++i)
                url += pieces[random.bounded(int(std::size(pieces)))];
            if (NormalizeUrl(url) != NormalizeStepByStep(url))
                QFAIL(qPrintable("differs for " + url));
        }
    }

    void extractPageLinks()
    {
        // Under href, a value is sorted by the image test: b.gif and y.jpg go to the image handler
        // and x.html to the link handler. Under src, only wanted images come out, so c.png is
        // dropped. The "href" inside alt adds nothing, and "tail.html" after the last tag still
        // comes out.
        const QByteArray page =
            "<html><a href=\"x.html\">X</a><img src=\"a.jpg\"><a href=b.gif><img src=c.png>"
            "<a href=\"y.jpg\" src=\"z.gif\"><img src=d.bmp alt=\"href\">text href=tail.html";
        ScanRecord all;
        ExtractPageLinks(page, all.Handlers());
        QCOMPARE(all.Calls, (Bytes{"link:x.html", "image:a.jpg", "image:b.gif", "image:y.jpg",
                                   "image:z.gif", "image:d.bmp", "link:tail.html"}));
        // A switched-off type: its "href" is a link, its "src" is ignored.
        ScanRecord noGif;
        ExtractPageLinks(page, noGif.Handlers(true, false, true));
        QCOMPARE(noGif.Calls, (Bytes{"link:x.html", "image:a.jpg", "link:b.gif", "image:y.jpg",
                                     "image:d.bmp", "link:tail.html"}));
        ScanRecord none;
        ExtractPageLinks("", none.Handlers());
        QVERIFY(none.Calls.isEmpty());
    }

    // The scan in parts hands out the values of the whole scan, in the same order, whatever the
    // parts: each part ends after the tag that reaches its byte or value budget.
    void scanInParts_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<qsizetype>("maxBytes");
        QTest::addColumn<qsizetype>("maxValues");
        QTest::addColumn<int>("parts");
        const QByteArray links = "<a href=1.html><a href=2.html><img src=3.jpg><a href=4.html>";
        // Each of the four tags carries one value. A budget of one value gives four parts, and a
        // budget of three gives two (3 + 1). With a one-byte budget each part ends after its first
        // tag, and the text after the last tag makes a fifth part.
        QTest::newRow("one value a part") << links << qsizetype(1 << 20) << qsizetype(1) << 4;
        QTest::newRow("three values a part") << links << qsizetype(1 << 20) << qsizetype(3) << 2;
        QTest::newRow("all in one part") << links << qsizetype(1 << 20) << qsizetype(8192) << 1;
        QTest::newRow("one byte a part: a tag each") << links << qsizetype(1) << qsizetype(8192) << 4;
        QTest::newRow("text after the last tag") << links + "tail href=t.html" << qsizetype(1) << qsizetype(8192) << 5;
        // Tags without values still end a part under a one-byte budget, so four tags give four
        // parts.
        QTest::newRow("tags without values") << QByteArray("<b><i><p>text<a href=x.html>") << qsizetype(1)
                                             << qsizetype(1) << 4;
        QTest::newRow("empty page") << QByteArray() << qsizetype(1) << qsizetype(1) << 0;
    }
    void scanInParts()
    {
        QFETCH(QByteArray, page);
        QFETCH(qsizetype, maxBytes);
        QFETCH(qsizetype, maxValues);
        QFETCH(int, parts);
        ScanRecord whole;
        ExtractPageLinks(page, whole.Handlers());
        ScanRecord inParts;
        QByteArrayView rest = page;
        int scanned = 0;
        // ScanPageLinks consumes rest and must report done exactly when rest is empty. An empty
        // page is never scanned, so it counts zero parts.
        for (bool done = rest.isEmpty(); !done; ++scanned) {
            done = ScanPageLinks(rest, inParts.Handlers(), maxBytes, maxValues);
            QCOMPARE(done, rest.isEmpty());
        }
        QCOMPARE(inParts.Calls, whole.Calls);
        QCOMPARE(scanned, parts);
    }

    void scanInRandomParts()
    {
        const char special[] = {'<', '>', '"', '=', ' ', '/', '.', '\0', '\x81'};
        const QByteArray words[] = {"href=", "src=", "a.jpg", "b.html", "http://"};
        QRandomGenerator random(11);
        for (int n = 0; n < 300; ++n) {
            QByteArray page;
            // Each page grows past a random target below 3000 bytes, from scan-relevant bytes,
            // attribute words and arbitrary bytes.
            const int size = random.bounded(3000);
            while (page.size() < size) {
                const int pick = random.bounded(3);
                page += pick == 0 ? QByteArray(1, special[random.bounded(int(std::size(special)))])
                                  : pick == 1 ? words[random.bounded(int(std::size(words)))] : QByteArray(1, char(random.bounded(256)));
            }
            ScanRecord whole;
            ExtractPageLinks(page, whole.Handlers());
            ScanRecord inParts;
            QByteArrayView rest = page;
            // The budgets, 1 to 200 bytes and 1 to 5 values, are drawn anew for each call, so the
            // part boundaries vary within one page.
            while (!ScanPageLinks(rest, inParts.Handlers(), 1 + random.bounded(200), 1 + random.bounded(5))) {
            }
            if (inParts.Calls != whole.Calls)
                QFAIL(qPrintable("differs for page " + QByteArray::number(n)));
        }
    }

    void scanSurvivesMalformedPages_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<Bytes>("urls");
        // The later "<" starts the tag, so only the img value is found.
        QTest::newRow("unclosed tags") << QByteArray("<a href=x.html <img src=y.jpg")
                                       << Bytes{"http://host/a/y.jpg"};
        QTest::newRow("stray brackets") << QByteArray(">>><<<>><a href=/z.htm><<") << Bytes{"http://host/z.htm"};
        QTest::newRow("unclosed quote") << QByteArray("<a href=\"x.html>next<a href=\">") << Bytes{"http://host/a/x.htm"};
        // NUL bytes are ordinary bytes. The lengths are given explicitly so the literals are not
        // cut at the first NUL, and the NUL stays in the resolved URL.
        QTest::newRow("NUL bytes") << QByteArray("<a\0 href=\0x.html>\0<img src=a\0.jpg>\0", 35)
                                   << Bytes{"http://host/a/x.html", QByteArray("http://host/a/a\0.jpg", 20)};
        const QByteArray tenMegabytes(10 << 20, 'x');
        // A 10 MB value in a tag without ">" is still handed on, while 10 MB of "<" alone yields
        // nothing.
        QTest::newRow("10 MB without >") << "<a href=" + tenMegabytes + ".html"
                                         << Bytes{"http://host/a/" + tenMegabytes + ".html"};
        QTest::newRow("10 MB of < without >") << QByteArray(10 << 20, '<') << Bytes{};
        // The 2^21 copies of "d/../" each cancel, leaving x.html in the page's directory. The
        // 5·2^20 "/." pieces after the leading "/" collapse under the host root.
        QTest::newRow("one huge attribute of /../")
            << "<a href=\"" + QByteArray("d/../").repeated(2 << 20) + "x.html\">" << Bytes{"http://host/a/x.html"};
        QTest::newRow("one huge attribute of /./")
            << "<img src=" + QByteArray("/.").repeated(5 << 20) + "/i.gif>" << Bytes{"http://host/i.gif"};
        // A value of blanks only yields nothing.
        QTest::newRow("one huge tag of blanks") << "<a href=" + QByteArray(10 << 20, ' ') + ">" << Bytes{};
    }
    void scanSurvivesMalformedPages()
    {
        QFETCH(QByteArray, page);
        QFETCH(Bytes, urls);
        Bytes found;
        // A QVERIFY that fails inside the helper's lambdas does not return from this slot, so the
        // slot checks for a failure before comparing.
        ScanWithUrlWork(page, &found);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(found.size(), urls.size());
        for (qsizetype i = 0; i < urls.size(); ++i)
            QVERIFY2(found[i] == urls[i], qPrintable(found[i].left(80)));
    }

    // Random bytes, biased towards the ones the scan looks for: it ends, and every value it
    // hands on lies inside the page.
    void scanSurvivesRandomBytes()
    {
        const char special[] = {'<', '>', '"', '=', ' ', '/', '.', '\0', '\n', '\x81', '\x95', '\\', ':'};
        const QByteArray words[] = {"href", "src", "HREF=", "../", "./", ".jpg", ".html", "http://"};
        QRandomGenerator random(7);
        int values = 0;
        for (int n = 0; n < 200; ++n) {
            QByteArray page;
            // The first page is a full mebibyte and the others are below 4000 bytes. Each pick is
            // a special byte 4 times in 10, a word 2 times in 10, and otherwise an arbitrary byte.
            const int size = n == 0 ? (1 << 20) : random.bounded(4000);
            page.reserve(size + 8);
            while (page.size() < size) {
                const int pick = random.bounded(10);
                if (pick < 4)
                    page += special[random.bounded(int(std::size(special)))];
                else if (pick < 6)
                    page += words[random.bounded(int(std::size(words)))];
                else
                    page += char(random.bounded(256));
            }
            values += ScanWithUrlWork(page);
            if (QTest::currentTestFailed())
                return;
        }
        // At least one value across all the pages shows that values were handed on, not only that
        // every scan ended.
        QVERIFY(values > 0);
    }
};

QTEST_GUILESS_MAIN(TestKvTag)
#include "tst_kvtag.moc"
