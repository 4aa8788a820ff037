// The Web view and the single-document channel through the real main window: pages served on
// 127.0.0.1 and rendered by the real viewer, the history with Back and Forward, the URL box's
// list, link clicks inside the viewer, the Web commands and bookmarks, the retrieval indicator,
// and the channel (through a real tinyproxy while the proxy is in use): page sources into
// MemoSrc with CR LF breaks, pictures into their file, ends without data.
#include "CodePage.h"
#include "DialogDouble.h"
#include "HttpServer.h"
#include "KvApplication.h"
#include "KvCommon.h"
#include "KvMainKr.h"
#include "KvSettin.h"
#include "PictureFixture.h"
#include "ProxyFixture.h"
#include "SettingsFixture.h"
#include "TAnimate.h"
#include "THTML.h"
#include "THTTP.h"
#include "TLineMemo.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

constexpr int Timeout = 30000;

QTime ClockNow;

QTime TestClock()
{
    return ClockNow;
}

QByteArray Page(const char* title, const QByteArray& body = {})
{
    return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title + "</h1>" + body +
           "</body></html>";
}

// The viewer's own window inside its container.
QWebEngineView* Viewer()
{
    return FormMain->HTML1->findChild<QWebEngineView*>();
}

QString Status(int panel)
{
    return FormMain->STB->Panels(panel)->Text();
}

QStringList History()
{
    return *FormMain->FUrlHistory;
}

QStringList UrlBoxList()
{
    QStringList items;
    for (int i = 0; i < FormMain->ComboURL->count(); ++i)
        items << FormMain->ComboURL->itemText(i);
    return items;
}

QByteArray LastLog()
{
    const int count = FormMain->MemoLog->Count();
    return count == 0 ? QByteArray() : FormMain->MemoLog->Strings(count - 1);
}

// Runs the event loop until done() holds, at most Timeout ms. The viewer's engine works inside
// the event loop, which QTest's waits leave between their short sleeps: pages would load
// a hundred times slower.
bool Until(const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void UseProxy(bool use, const QString& host = {}, quint16 port = 0)
{
    FormSetting->CheckProxy->setChecked(use);
    FormSetting->EditIPAddress->setText(host);
    FormSetting->EditPort->setText(QString::number(port));
    FormSetting->ApplyProxySettings();
}

} // namespace

class TestWebView : public QObject {
    Q_OBJECT

    HttpServer* FServer = nullptr;
    ProxyFixture* FProxy = nullptr;
    DialogDouble* FDialogs = nullptr;
    QTemporaryDir FDir;
    // The address of the viewer's page at its last end of loading.
    QUrl FLoaded;

    QString Url(const char* path) const { return FServer->urlText(path); }

    // Waits until the viewer has ended loading the page at url.
    bool Loaded(const QString& url)
    {
        return Until([&] { return FLoaded == QUrl(url); });
    }

    // Types the address into the URL box and presses Enter; true once the viewer has loaded
    // the page it ends at.
    bool Visit(const QString& url, const QString& endsAt = {})
    {
        FLoaded.clear();
        FormMain->ComboURL->setEditText(url);
        QTest::keyClick(FormMain->ComboURL, Qt::Key_Return);
        return Loaded(endsAt.isEmpty() ? url : endsAt);
    }

    bool Click(TToolButton* button, const QString& endsAt)
    {
        FLoaded.clear();
        button->click();
        return Loaded(endsAt);
    }

    // Runs the script in the viewer's page (a click on one of its links).
    void RunScript(const QString& script) { Viewer()->page()->runJavaScript(script); }

    bool ChannelEnded() const { return !FormMain->HTTP0->Busy(); }

    // What a channel fetch of a page gives to the proxy: one more request of that page in its log.
    int ProxyRequests(const char* path) const
    {
        return int(FProxy->log().count("GET " + FServer->url(path) + " HTTP/"));
    }

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        QVERIFY(FDir.isValid());
        FProxy = new ProxyFixture;
        QVERIFY2(FProxy->start(), qPrintable(FProxy->errorString()));
        FServer = new HttpServer;
        QVERIFY(FServer->ok());
        for (const char* name : {"a", "b", "c", "d"}) {
            const QByteArray title = QByteArray(name).toUpper();
            FServer->route("/" + QByteArray(name) + ".html", HttpResponse::Page(200, Page(title)));
        }
        FServer->route("/links.html",
                       HttpResponse::Page(200, Page("Links", "<a id='next' href='b.html'>next</a> "
                                                             "<a id='known' href='a.html'>known</a> "
                                                             "<a id='window' href='c.html' target='_blank'>new</a>"
                                                             "<iframe src='d.html'></iframe>")));
        FServer->route("/moved.html", HttpResponse::Redirect("/b.html"));
        FServer->route("/slow.html", HttpResponse::Page(200, Page("Slow", QByteArray(400, 'x'))).Slow(100, 300));
        FServer->route("/empty.html", HttpResponse::Page(200, QByteArray()));
        FServer->route("/empty.jpg", HttpResponse::Page(200, QByteArray(), "image/jpeg"));
        FServer->route("/picture.jpg", HttpResponse::Page(200, PictureFixture::Encoded(640, 480, "jpg"), "image/jpeg"));
        InitializeApplication();
        CreateForms();
        FormMain->TimeOfDay = &TestClock;
        FormMain->Animate1->SetFileName(QStringLiteral(KELVRA_BIN_DIR "/cool.avi"));
        connect(Viewer(), &QWebEngineView::loadFinished, this, [this] { FLoaded = Viewer()->url(); });
        FormMain->FWebTarget = true;
        FormMain->ApplySearchTarget();
        FormMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    }

    void cleanupTestCase()
    {
        DestroyForms();
        delete FServer;
        delete FProxy;
    }

    void init()
    {
        FDialogs = new DialogDouble;
        SetDialogs(FDialogs);
        UseProxy(false);
        FormMain->FUrlHistory->clear();
        FormMain->FUrlHistoryPos = -1;
        FormMain->ComboURL->clear();
        FormMain->ComboURL->setEditText(QString());
        FormMain->FRecordHistory = false;
        FormMain->FSlotIsImage[0] = false;
        FormMain->TimerGazou->SetInterval(0);
        FormMain->MemoSrc->clear();
        FormMain->ClearStatus();
        FormMain->PageControl1->setCurrentWidget(FormMain->TabList);
        ClockNow = QTime(12, 0);
    }

    void cleanup()
    {
        SetDialogs(nullptr);
        delete FDialogs;
    }

    // Visit A, B and C, go Back to A (twice) or to B (once), then visit D: the entries after
    // the current one go, D comes last.
    void backThenNewAddress_data()
    {
        QTest::addColumn<int>("backs");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("urlBox");
        QTest::newRow("back twice") << 2 << QStringList{"a", "d"} << QStringList{"d", "a", "b", "c"};
        QTest::newRow("back once") << 1 << QStringList{"a", "b", "d"} << QStringList{"d", "b", "c", "a"};
    }
    void backThenNewAddress()
    {
        QFETCH(int, backs);
        QFETCH(QStringList, history);
        QFETCH(QStringList, urlBox);
        auto urls = [this](const QStringList& names) {
            QStringList result;
            for (const QString& name : names)
                result << Url(QByteArray("/" + name.toLatin1() + ".html"));
            return result;
        };
        for (const char* page : {"/a.html", "/b.html", "/c.html"})
            QVERIFY(Visit(Url(page)));
        QCOMPARE(History(), urls({"a", "b", "c"}));
        QCOMPARE(FormMain->FUrlHistoryPos, 2);
        QVERIFY(FormMain->BtBack->isEnabled());
        QVERIFY(!FormMain->BtForward->isEnabled());
        for (int i = 1; i <= backs; ++i)
            QVERIFY(Click(FormMain->BtBack, urls({"c", "b", "a"})[i]));
        QCOMPARE(History(), urls({"a", "b", "c"}));
        QCOMPARE(FormMain->FUrlHistoryPos, 2 - backs);
        QCOMPARE(FormMain->BtBack->isEnabled(), backs < 2);
        QVERIFY(FormMain->BtForward->isEnabled());
        QCOMPARE(Viewer()->title(), backs == 2 ? QStringLiteral("A") : QStringLiteral("B"));

        QVERIFY(Visit(Url("/d.html")));
        QCOMPARE(History(), urls(history));
        QCOMPARE(FormMain->FUrlHistoryPos, history.size() - 1);
        QVERIFY(FormMain->BtBack->isEnabled());
        QVERIFY(!FormMain->BtForward->isEnabled());
        QCOMPARE(UrlBoxList(), urls(urlBox));
        QCOMPARE(FormMain->ComboURL->currentText(), Url("/d.html"));
        QCOMPARE(Status(4), Url("/d.html"));
        QCOMPARE(Viewer()->title(), QStringLiteral("D"));
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabWeb);
    }

    // Back and Forward step through the entries; at either end they do nothing.
    void backAndForward()
    {
        QVERIFY(Visit(Url("/a.html")));
        QVERIFY(Visit(Url("/b.html")));
        QVERIFY(!FormMain->BtForward->isEnabled());
        FormMain->BtForward->click();
        QVERIFY(Click(FormMain->BtBack, Url("/a.html")));
        QVERIFY(!FormMain->BtBack->isEnabled());
        const int logged = FormMain->MemoLog->Count();
        FormMain->BtBack->click();
        FormMain->N2->trigger();
        QCOMPARE(FormMain->MemoLog->Count(), logged);
        QCOMPARE(FormMain->FUrlHistoryPos, 0);
        QVERIFY(Click(FormMain->BtForward, Url("/b.html")));
        QCOMPARE(FormMain->FUrlHistoryPos, 1);
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/b.html")}));
        QCOMPARE(Viewer()->title(), QStringLiteral("B"));
    }

    // A known address, typed again or in another letter case, only moves the position to its
    // entry; the box shows the address as the viewer asked for it.
    void knownAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same") << "/a.html";
        QTest::newRow("other letter case") << "/A.HTML";
    }
    void knownAddress()
    {
        QFETCH(QString, typed);
        for (const char* page : {"/a.html", "/b.html", "/c.html"})
            QVERIFY(Visit(Url(page)));
        const QString address = Url(typed.toLatin1());
        QVERIFY(Visit(address));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/b.html"), Url("/c.html")}));
        QCOMPARE(FormMain->FUrlHistoryPos, 0);
        QVERIFY(!FormMain->BtBack->isEnabled());
        QVERIFY(FormMain->BtForward->isEnabled());
        QCOMPARE(FormMain->ComboURL->currentText(), address);
        // The box's list moves the entry it has, in its own letter case.
        QCOMPARE(UrlBoxList(), QStringList({Url("/a.html"), Url("/c.html"), Url("/b.html")}));
        QVERIFY(Click(FormMain->BtForward, Url("/b.html")));
        QCOMPARE(FormMain->FUrlHistoryPos, 1);
    }

    // The viewer's address is normalised: ":80" after the host goes, in the box and the history.
    void defaultPortDropped()
    {
        // Whether or not a server answers on port 80, the viewer ends loading.
        QVERIFY(Visit(QStringLiteral("http://127.0.0.1:80/x/../a.html"), QStringLiteral("http://127.0.0.1/a.html")));
        QCOMPARE(History(), QStringList{QStringLiteral("http://127.0.0.1/a.html")});
        QCOMPARE(FormMain->ComboURL->currentText(), QStringLiteral("http://127.0.0.1/a.html"));
    }

    // What the viewer reports goes through the program's normalising before it is kept.
    void reportedAddressNormalised_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("kept");
        QTest::newRow(":80") << "http://host:80/a.html" << "http://host/a.html";
        QTest::newRow(":80 alone") << "http://host:80" << "http://host";
        QTest::newRow(":8080 stays") << "http://host:8080/a.html" << "http://host:8080/a.html";
        QTest::newRow("parent segment") << "http://host/a/b/../c.html" << "http://host/a/c.html";
        QTest::newRow("Japanese path") << "http://host/写真/一覧.html" << "http://host/写真/一覧.html";
    }
    void reportedAddressNormalised()
    {
        QFETCH(QString, reported);
        QFETCH(QString, kept);
        FormMain->FRecordHistory = true;
        bool enableDefault = true;
        FormMain->HTML1->OnDoRequestDoc(FormMain->HTML1, reported, enableDefault);
        QVERIFY(enableDefault);
        QCOMPARE(History(), QStringList{kept});
        QCOMPARE(UrlBoxList(), QStringList{kept});
        QCOMPARE(FormMain->ComboURL->currentText(), kept);
        QCOMPARE(Status(4), kept);
    }

    // Links followed inside the viewer move the history like typed addresses: a new one after
    // the current entry, a known one only moves the position, one meant for a new window opens
    // in the viewer. A frame's page is no entry.
    void linksInsideTheViewer()
    {
        QVERIFY(Visit(Url("/a.html")));
        QVERIFY(Visit(Url("/links.html")));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/links.html")}));
        FLoaded.clear();
        RunScript(QStringLiteral("document.getElementById('next').click()"));
        QVERIFY(Loaded(Url("/b.html")));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/links.html"), Url("/b.html")}));
        QCOMPARE(FormMain->FUrlHistoryPos, 2);
        QCOMPARE(FormMain->ComboURL->currentText(), Url("/b.html"));
        QCOMPARE(Status(4), Url("/b.html"));

        QVERIFY(Click(FormMain->BtBack, Url("/links.html")));
        FLoaded.clear();
        RunScript(QStringLiteral("document.getElementById('known').click()"));
        QVERIFY(Loaded(Url("/a.html")));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/links.html"), Url("/b.html")}));
        QCOMPARE(FormMain->FUrlHistoryPos, 0);
        QVERIFY(FormMain->BtForward->isEnabled());

        QVERIFY(Click(FormMain->BtForward, Url("/links.html")));
        FLoaded.clear();
        RunScript(QStringLiteral("document.getElementById('window').click()"));
        QVERIFY(Loaded(Url("/c.html")));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/links.html"), Url("/c.html")}));
        QCOMPARE(Viewer()->title(), QStringLiteral("C"));
    }

    // A server's redirection belongs to the address asked for: Back from the next page goes to
    // it again and on to the page it leads to.
    void redirectionIsNoNewEntry()
    {
        QVERIFY(Visit(Url("/a.html")));
        QVERIFY(Visit(Url("/moved.html"), Url("/b.html")));
        QCOMPARE(Viewer()->title(), QStringLiteral("B"));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/moved.html")}));
        QVERIFY(Visit(Url("/c.html")));
        QVERIFY(Click(FormMain->BtBack, Url("/b.html")));
        QCOMPARE(FormMain->FUrlHistoryPos, 1);
        QVERIFY(Click(FormMain->BtBack, Url("/a.html")));
        QCOMPARE(FormMain->FUrlHistoryPos, 0);
    }

    // Each command shows the box's address in the viewer, logs it and switches the list of
    // recent addresses on; Enter counts with every shift state, no other key does anything.
    void webCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Web button") << "button" << 0;
        QTest::newRow("menu item") << "menu" << 0;
        QTest::newRow("Enter") << "Return" << 0;
        QTest::newRow("Shift+Enter") << "Return" << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+Enter") << "Return" << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("keypad Enter") << "Enter" << int(Qt::KeypadModifier);
    }
    void webCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, modifiers);
        const QString url = Url("/c.html");
        FormMain->ComboURL->setEditText(url);
        FLoaded.clear();
        if (command == QLatin1String("button"))
            FormMain->BtWeb->click();
        else if (command == QLatin1String("menu"))
            FormMain->WebW1->trigger();
        else
            QTest::keyClick(FormMain->ComboURL,
                            command == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return,
                            Qt::KeyboardModifiers(modifiers));
        QVERIFY(FormMain->FRecordHistory);
        QCOMPARE(LastLog(), ("FindAddress : " + url).toLatin1());
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabWeb);
        QVERIFY(Loaded(url));
        QCOMPARE(Viewer()->title(), QStringLiteral("C"));
        QCOMPARE(UrlBoxList(), QStringList{url});
    }

    void otherKeysDoNothing()
    {
        FormMain->ComboURL->setEditText(Url("/a.html"));
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Tab, Qt::Key_F5})
            QTest::keyClick(FormMain->ComboURL, key);
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        QVERIFY(!FormMain->FRecordHistory);
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabList);
    }

    // An empty box goes to the viewer as it is, which cannot take it: the standard error box,
    // after the log line; the page stays.
    void emptyAddress()
    {
        FormMain->BtWeb->click();
        QCOMPARE(LastLog(), QByteArray("FindAddress : "));
        QCOMPARE(FDialogs->Errors.size(), 1);
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabList);
    }

    // The home command only fills the box; the support board is shown as the Web button shows.
    void bookmarks()
    {
        FormSetting->EditStartURL->setText(Url("/b.html"));
        FormMain->H1->trigger();
        QCOMPARE(FormMain->ComboURL->currentText(), Url("/b.html"));
        QCOMPARE(FormMain->MemoLog->Count(), 0);
        QVERIFY(History().isEmpty());
        QVERIFY(!FormMain->FRecordHistory);

        // The board's address is followed into the history; the viewer is kept from loading it,
        // as the tests reach no network beyond this machine.
        auto handler = FormMain->HTML1->OnDoRequestDoc;
        FormMain->HTML1->OnDoRequestDoc = [&](QObject* sender, const QString& url, bool& enableDefault) {
            handler(sender, url, enableDefault);
            enableDefault = !url.contains(QLatin1String(".example"));
        };
        FormMain->S4->trigger();
        QCOMPARE(FormMain->ComboURL->currentText(), TFormMain::SupportBoardUrl);
        QVERIFY(TFormMain::SupportBoardUrl.startsWith(QStringLiteral("http://")));
        QVERIFY(QUrl(TFormMain::SupportBoardUrl).host().endsWith(QStringLiteral(".example")));
        QVERIFY(FormMain->FRecordHistory);
        QCOMPARE(LastLog(), ("FindAddress : " + TFormMain::SupportBoardUrl).toLatin1());
        QVERIFY(Until([] { return !History().isEmpty(); }));
        FormMain->HTML1->OnDoRequestDoc = handler;
        QCOMPARE(History(), QStringList{TFormMain::SupportBoardUrl});
    }

    // The right button in the viewer opens PopRight, whose "戻る" goes back.
    void popupMenu()
    {
        QVERIFY(Visit(Url("/a.html")));
        QVERIFY(Visit(Url("/b.html")));
        emit FormMain->HTML1->customContextMenuRequested(QPoint(20, 20));
        QVERIFY(FormMain->PopRight->isVisible());
        FormMain->PopRight->close();
        FLoaded.clear();
        FormMain->N2->trigger();
        QVERIFY(Loaded(Url("/a.html")));
        QCOMPARE(FormMain->FUrlHistoryPos, 0);
    }

    // The viewer's retrieval shows the red stop sign and plays the animation until it ends.
    void retrievalIndicator()
    {
        FLoaded.clear();
        FormMain->ComboURL->setEditText(Url("/slow.html"));
        FormMain->BtWeb->click();
        QVERIFY(Until([] { return FormMain->BtStop->ImageIndex() == 8; }));
        QVERIFY(FormMain->Animate1->Active());
        QVERIFY(Loaded(Url("/slow.html")));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QVERIFY(!FormMain->Animate1->Active());
    }

    // With the proxy in use the viewer is bypassed: the source comes through HTTP0 and the
    // proxy into MemoSrc, the history stays, Back fetches the same entry each time, and a page
    // after a viewed picture is still a page.
    void proxyMode()
    {
        QVERIFY(Visit(Url("/a.html")));
        QVERIFY(Visit(Url("/b.html")));
        UseProxy(true, FProxy->host(), FProxy->port());
        QVERIFY(ProxyInUse);
        FormMain->PageControl1->setCurrentWidget(FormMain->TabList);
        const int logged = FormMain->MemoLog->Count();

        FormMain->ComboURL->setEditText(Url("/c.html"));
        FormMain->BtWeb->click();
        QCOMPARE(FormMain->EditHttpURL->text(), Url("/c.html"));
        QCOMPARE(Status(4), Url("/c.html"));
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(FormMain->MemoSrc->toPlainText(), QString::fromLatin1(Page("C")));
        QCOMPARE(ProxyRequests("/c.html"), 1);
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/b.html")}));
        QCOMPARE(FormMain->FUrlHistoryPos, 1);
        QCOMPARE(Viewer()->title(), QStringLiteral("B"));
        QCOMPARE(FormMain->PageControl1->currentWidget(), FormMain->TabList);
        QCOMPARE(FormMain->MemoLog->Count(), logged);

        for (int i = 1; i <= 3; ++i) {
            FormMain->BtBack->click();
            QCOMPARE(FormMain->ComboURL->currentText(), Url("/a.html"));
            QVERIFY(Until([this] { return ChannelEnded(); }));
            QCOMPARE(ProxyRequests("/a.html"), i);
            QCOMPARE(FormMain->MemoSrc->toPlainText(), QString::fromLatin1(Page("A")));
            QCOMPARE(FormMain->FUrlHistoryPos, 1);
        }
        QCOMPARE(History(), QStringList({Url("/a.html"), Url("/b.html")}));

        // A picture viewed through the channel, then a page.
        const QString file = FDir.filePath(QStringLiteral("0000.jpg"));
        FormMain->FSlotIsImage[0] = true;
        FormMain->FSlotFile[0] = file;
        FormMain->EditHttpURL->setText(Url("/picture.jpg"));
        FormMain->FetchSingleDocument();
        QCOMPARE(Status(0), QStringLiteral("イメージ転送中"));
        QVERIFY(Until([] { return FormMain->TimerGazou->Interval() == 200; }));
        QVERIFY(FormMain->MemoSrc->toPlainText().isEmpty());
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), PictureFixture::Encoded(640, 480, "jpg"));
        QCOMPARE(ProxyRequests("/picture.jpg"), 1);

        FormMain->TimerGazou->SetInterval(0);
        FormMain->ComboURL->setEditText(Url("/c.html"));
        FormMain->BtWeb->click();
        QVERIFY(!FormMain->FSlotIsImage[0]);
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(FormMain->MemoSrc->toPlainText(), QString::fromLatin1(Page("C")));
        QCOMPARE(FormMain->TimerGazou->Interval(), 0);
        QCOMPARE(ProxyRequests("/c.html"), 2);
    }

    // The channel's page source reaches MemoSrc with every break a break of its own and every
    // double-byte character as sent.
    void pageSourceLineBreaks()
    {
        // "表" (0x95 0x5C) and "ソ" (0x83 0x5C) around the breaks; the source ends with a CR.
        static const char bytes[] = "<p>\x95\x5C\r\n\x83\x5C\nb\rc\n\rd\r";
        const QByteArray source(bytes, sizeof bytes - 1);
        FServer->route("/breaks.html", HttpResponse::Page(200, source));
        FormMain->EditHttpURL->setText(Url("/breaks.html"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(FormMain->MemoSrc->toPlainText(), QStringLiteral("<p>表\nソ\nb\nc\n\nd\n"));
        QCOMPARE(FormMain->MemoSrc->blockCount(), 7);
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
    }

    // A long source goes into MemoSrc slice by slice after the end; the search has ended at
    // once. A new transfer's begin ends the filling, and only its own source is shown.
    void longPageSource()
    {
        QByteArray source;
        QString expected;
        for (int i = 0; source.size() < 3 * TFormMain::PageSourceSlice; ++i) {
            const QString line = QStringLiteral("<p>行 %1 表ソ</p>").arg(i);
            source += CodePage::FromText(line) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
            expected += line + u'\n';
        }
        FServer->route("/long.html", HttpResponse::Page(200, source));
        FormMain->EditHttpURL->setText(Url("/long.html"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QVERIFY(Until([] { return FormMain->FSourceFillAt < 0; }));
        QCOMPARE(FormMain->MemoSrc->toPlainText(), expected);
        QVERIFY(!FormMain->MemoSrc->document()->isUndoAvailable());

        // The next fetch starts while the source is going in.
        qsizetype filledAt = -1;
        auto handler = FormMain->HTTP0->OnDocOutput;
        FormMain->HTTP0->OnDocOutput = [&](QObject* sender, TDocOutput* output) {
            handler(sender, output);
            if (output->State == TDocOutput::icDocEnd && filledAt < 0) {
                filledAt = FormMain->FSourceFillAt;
                FormMain->EditHttpURL->setText(Url("/c.html"));
                FormMain->FetchSingleDocument();
            }
        };
        FormMain->EditHttpURL->setText(Url("/long.html"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([&] { return filledAt >= 0 && ChannelEnded(); }));
        FormMain->HTTP0->OnDocOutput = handler;
        QVERIFY(filledAt > 0);
        QCOMPARE(FormMain->FSourceFillAt, -1);
        QCOMPARE(FormMain->MemoSrc->toPlainText(), QString::fromLatin1(Page("C")));
    }

    // A page past the bound is cut off there ("打ち切り(Size) : " and its URL in the error log)
    // and shown as far as it was kept, the search ended as at a whole page; once the source box
    // holds the page, the channel's buffer is gone.
    void pageSourceBound()
    {
        const QByteArray line = QByteArray(1023, 'y') + '\n';
        QByteArray page;
        while (page.size() <= PageBound)
            page += line;
        FServer->route("/huge.html", HttpResponse::Page(200, page));
        FormMain->EditHttpURL->setText(Url("/huge.html"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        const TLineMemo* errors = FormMain->MemoError;
        QCOMPARE(errors->Strings(errors->Count() - 1), CodePage::FromText(QStringLiteral("打ち切り(Size) : ")) + FServer->url("/huge.html"));
        QVERIFY(Until([] { return FormMain->FSourceFillAt < 0; }));
        QVERIFY(FormMain->FPageSource.isNull());
        const QString shown = FormMain->MemoSrc->toPlainText();
        QCOMPARE(shown.size(), PageBound);
        QVERIFY(shown.endsWith(QString(1023, u'y') + u'\n'));
    }

    // A slot's report that stops the source box's fill midway (its begin clears the box) frees
    // the channel's buffer, as the fill's end does.
    void pageSourceFreedWhenItsFillStops()
    {
        const QByteArray line = QByteArray(1023, 'z') + '\n';
        QByteArray page;
        while (page.size() < 20 * 1024 * 1024)
            page += line;
        FServer->route("/twenty.html", HttpResponse::Page(200, page));
        bool reported = false;
        qsizetype stoppedAt = -1;
        auto channel = FormMain->HTTP0->OnDocOutput;
        FormMain->HTTP0->OnDocOutput = [&](QObject* sender, TDocOutput* output) {
            channel(sender, output);
            if (output->State == TDocOutput::icDocEnd)
                FormMain->HTTP1->GetDoc(FServer->url("/a.html"));
        };
        auto slot = FormMain->HTTP1->OnDocOutput;
        FormMain->HTTP1->OnDocOutput = [&](QObject* sender, TDocOutput* output) {
            if (output->State == TDocOutput::icDocBegin) {
                reported = true;
                stoppedAt = FormMain->FSourceFillAt;
            }
            slot(sender, output);
        };
        FormMain->EditHttpURL->setText(Url("/twenty.html"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([&] { return reported && ChannelEnded() && !FormMain->HTTP1->Busy(); }));
        FormMain->HTTP0->OnDocOutput = channel;
        FormMain->HTTP1->OnDocOutput = slot;
        QVERIFY2(stoppedAt > 0 && stoppedAt < page.size(), qPrintable(QString::number(stoppedAt)));
        QCOMPARE(FormMain->FSourceFillAt, -1);
        QVERIFY(FormMain->FPageSource.isNull());
    }

    // A transfer without data logs "  No Data" and ends the search; a picture is then not shown.
    // So does one whose body was cut short: what came of it is not the document.
    void endWithoutData_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("image");
        QTest::newRow("empty page") << QByteArray("/empty.html") << false;
        QTest::newRow("empty picture") << QByteArray("/empty.jpg") << true;
        QTest::newRow("refused") << QByteArray() << false;
        QTest::newRow("refused picture") << QByteArray() << true;
        QTest::newRow("page cut short") << QByteArray("/cut.html") << false;
        QTest::newRow("picture cut short") << QByteArray("/cut.jpg") << true;
    }
    void endWithoutData()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, image);
        HttpResponse cut = HttpResponse::Page(200, QByteArray(30000, 'c')).Slow(5000, 5);
        cut.TruncateAt = 12000;
        FServer->route("/cut.html", cut);
        FServer->route("/cut.jpg", cut);
        QString url = FServer->urlText(path);
        QTcpServer closed;
        if (path.isEmpty()) {
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1/x.html").arg(closed.serverPort());
            closed.close();
        }
        FormMain->MemoSrc->setPlainText(QStringLiteral("before"));
        FormMain->BeginSearch();
        FormMain->FSlotIsImage[0] = image;
        FormMain->FSlotFile[0] = FDir.filePath(QStringLiteral("empty.jpg"));
        QFile::remove(FormMain->FSlotFile[0]);
        FormMain->EditHttpURL->setText(url);
        FormMain->FetchSingleDocument();
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(LastLog(), QByteArray("  No Data"));
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
        QCOMPARE(FormMain->BtStop->ImageIndex(), 9);
        QCOMPARE(FormMain->TimerGazou->Interval(), 0);
        QVERIFY(FormMain->MemoSrc->toPlainText().isEmpty());
        if (path.startsWith("/cut"))
            QVERIFY(!QFile::exists(FormMain->FSlotFile[0]));
    }

    // The seconds shown at the channel's end count from the last search start.
    void elapsedFromLastSearchStart()
    {
        ClockNow = QTime(10, 0);
        FormMain->BeginSearch();
        ClockNow = QTime(10, 1);
        FormMain->BeginSearch();
        ClockNow = QTime(10, 1, 30);
        FormMain->EditHttpURL->setText(Url("/a.html"));
        FormMain->FetchSingleDocument();
        ClockNow = QTime(10, 1, 42, 900);
        QVERIFY(Until([this] { return ChannelEnded(); }));
        QCOMPARE(Status(5), QStringLiteral("42 秒"));
        QCOMPARE(Status(0), QStringLiteral("探索終了"));
    }

    // A picture fetched through the channel goes only into its file: the channel counts its
    // bytes and keeps none of them; the status shows the bytes of each report.
    void pictureCostsNoMemory()
    {
        QByteArray big(8 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 + (i >> 11));
        FServer->route("/big.jpg", HttpResponse::Page(200, big, "image/jpeg"));
        const QString file = FDir.filePath(QStringLiteral("big.jpg"));
        qsizetype largestBuffer = 0;
        QStringList shown;
        auto handler = FormMain->HTTP0->OnDocOutput;
        FormMain->HTTP0->OnDocOutput = [&](QObject* sender, TDocOutput* output) {
            handler(sender, output);
            largestBuffer = qMax(largestBuffer, FormMain->FPageSource.capacity());
            shown << Status(5);
        };
        FormMain->FSlotIsImage[0] = true;
        FormMain->FSlotFile[0] = file;
        FormMain->EditHttpURL->setText(Url("/big.jpg"));
        FormMain->FetchSingleDocument();
        QVERIFY(Until([this] { return ChannelEnded(); }));
        FormMain->HTTP0->OnDocOutput = handler;
        QCOMPARE(largestBuffer, 0);
        QCOMPARE(FormMain->FPageBytes, big.size());
        QCOMPARE(FormMain->TimerGazou->Interval(), 200);
        QCOMPARE(QFileInfo(file).size(), big.size());
        QCOMPARE(shown.first(), QStringLiteral("Bytes: 0"));
        QCOMPARE(shown.last(), QStringLiteral("Bytes: %1").arg(big.size()));
    }
};

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
