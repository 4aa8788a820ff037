// The HTTP client control against a real server on 127.0.0.1 and through a real tinyproxy.
#include "Compression.h"
#include "DialogDouble.h"
#include "Exceptions.h"
#include "FileFixture.h"
#include "HttpServer.h"
#include "ProxyFixture.h"
#include "THTTP.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Milliseconds allowed to each QTRY wait on a transfer.
constexpr int Timeout = 20000;

// One report as the handler saw it, with the control's own view at that moment.
struct Event {
    // Report kind as the tests use it: 1 for the start, 3 for a data chunk, 5 for the end.
    int State;
    // Bytes so far, counted across the whole transfer, with this report's chunk included.
    int Bytes;
    qint64 TotalBytes;
    bool Incomplete;
    QByteArray Data;
    // The control's Busy() and State() read inside the handler, when the report arrives.
    bool Busy;
    int ControlState;
};

// Records every report of a control.
class Recorder {
public:
    explicit Recorder(THTTP& http)
    {
        // The handler captures this and the control, so the recorder has to stay where it is and
        // outlive any report the control can make.
        http.OnDocOutput = [this, &http](QObject* sender, TDocOutput* doc) {
            QVERIFY(sender == &http);
            // GetData() and the Data field must give the same bytes.
            QCOMPARE(doc->GetData(), doc->Data);
            Events.append({doc->State, doc->BytesTransferred, doc->TotalBytes, doc->Incomplete, doc->Data, http.Busy(),
                           http.State()});
            // The event has already been appended when Handler runs, so a handler that counts
            // events includes its own; cancel relies on this.
            if (Handler)
                Handler(*doc);
        };
    }

    QList<int> States() const
    {
        QList<int> states;
        for (const Event& e : Events)
            states << e.State;
        return states;
    }
    QByteArray Data() const
    {
        QByteArray data;
        for (const Event& e : Events)
            data += e.Data;
        return data;
    }
    // True once the last report is the end report; QTRY waits poll it.
    bool Ended() const { return !Events.isEmpty() && Events.last().State == TDocOutput::icDocEnd; }
    // Whether the end report marked the transfer incomplete; no other report may.
    bool EndedIncomplete() const
    {
        for (const Event& e : Events)
            if (e.Incomplete && e.State != TDocOutput::icDocEnd)
                return false;
        return Ended() && Events.last().Incomplete;
    }
    int Count(int state) const { return int(States().count(state)); }

    QList<Event> Events;
    std::function<void(TDocOutput&)> Handler;
};

// Random content, so a chunk that is dropped, repeated or reordered changes the bytes compared.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a directory, hidden ones included.
QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A loopback port on which nothing listens.
quint16 ClosedPort()
{
    // Port 0 lets the system pick a free port. The probe closes when it is destroyed on return, so
    // nothing listens on the returned port afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

class TestHttp : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so request counts and the last request
    // belong to the current row alone.
    void init()
    {
        QVERIFY(FServer.ok());
        FServer.clearRequests();
    }

    // Every transfer reports 1 first, 3 for each chunk with the count so far, and 5 once; the
    // chunks together are the body, whatever the status and however it is sent.
    void reportsTheBody_data()
    {
        QTest::addColumn<HttpResponse>("response");
        const QByteArray page = "<html><body>" + QByteArray(3000, 'x') + "</body></html>";
        const QByteArray image = RandomBytes(50000);
        // Slow makes the server send the body in pieces; the piece size is read back through
        // PieceSize below. This row also sends the body with chunked transfer coding.
        HttpResponse chunked = HttpResponse::Page(200, image, "image/jpeg").Slow(7000, 10);
        chunked.Framing = HttpResponse::Chunked;
        HttpResponse closeDelimited = HttpResponse::Page(200, page).Slow(1000, 10);
        // No Content-Length: the body ends when the server closes the connection.
        closeDelimited.Framing = HttpResponse::CloseDelimited;
        QTest::newRow("page") << HttpResponse::Page(200, page);
        QTest::newRow("slow pieces") << HttpResponse::Page(200, image, "image/jpeg").Slow(4096, 10);
        QTest::newRow("slow chunked") << chunked;
        QTest::newRow("no length") << closeDelimited;
        QTest::newRow("404 page") << HttpResponse::Page(404, "<html>no such page</html>");
        QTest::newRow("500 page") << HttpResponse::Page(500, "<html>server trouble</html>");
        QTest::newRow("empty body") << HttpResponse::Page(200, QByteArray());
    }
    void reportsTheBody()
    {
        QFETCH(HttpResponse, response);
        FServer.route("/doc", response);
        THTTP http;
        Recorder rec(http);
        http.GetDoc(FServer.url("/doc"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);

        const QList<int> states = rec.States();
        QCOMPARE(states.first(), 1);
        QCOMPARE(rec.Count(1), 1);
        QCOMPARE(rec.Count(5), 1);
        // Every report except the start and the end is a data report.
        QCOMPARE(rec.Count(3), int(states.size()) - 2);
        QCOMPARE(rec.Events.first().Bytes, 0);
        int sofar = 0;
        // At each report Bytes and TotalBytes equal the sum of the chunks so far. For example,
        // chunks of 4096 and 4096 give 4096 and then 8192. Reports that carry no data do not move
        // the count.
        for (const Event& e : rec.Events) {
            if (e.State == 3) {
                QVERIFY(!e.Data.isEmpty());
                sofar += int(e.Data.size());
            } else {
                QVERIFY(e.Data.isEmpty());
            }
            QCOMPARE(e.Bytes, sofar);
            QCOMPARE(e.TotalBytes, qint64(sofar));
            QVERIFY(!e.Incomplete);
        }
        // The chunks together are exactly the body, even for 404 and 500 pages.
        QCOMPARE(rec.Data(), response.Body);
        QCOMPARE(rec.Events.last().Bytes, int(response.Body.size()));
        // A body sent in pieces must arrive in more than one data report, so the control reports
        // data as it comes instead of holding all of it. The empty body gives only reports 1 and
        // 5.
        if (response.PieceSize > 0)
            QVERIFY(rec.Count(3) > 1);
        QCOMPARE(http.Busy(), false);
        QCOMPARE(http.State(), 0);

        // Nothing comes after the end.
        const int count = int(rec.Events.size());
        // Waits so that a late report after the end would be caught.
        QTest::qWait(100);
        QCOMPARE(rec.Events.size(), count);
        QCOMPARE(FServer.requestCount(), 1);
        // The request identifies the client and asks for no compression.
        QCOMPARE(FServer.lastRequest().Header("User-Agent"), QByteArray("Kelvra/1.0"));
        QCOMPARE(FServer.lastRequest().Header("Accept-Encoding"), QByteArray("identity"));
    }

    // Busy and the state from the request on, URL at once, and the control idle again at the end.
    void busyStateAndUrl()
    {
        FServer.route("/slow", HttpResponse::Page(200, QByteArray(20000, 'a')).Slow(2000, 20));
        THTTP http;
        Recorder rec(http);
        QCOMPARE(http.Busy(), false);
        QCOMPARE(http.State(), 0);
        QVERIFY(http.URL().isEmpty());

        const QByteArray url = FServer.url("/slow");
        http.GetDoc(url);
        // URL, Busy and State are set before GetDoc returns, while the first report has not
        // arrived yet.
        QCOMPARE(http.URL(), url);
        QCOMPARE(http.Busy(), true);
        QCOMPARE(http.State(), 1);
        QVERIFY(rec.Events.isEmpty()); // reports come from the event loop

        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        const Event& begin = rec.Events.first();
        QCOMPARE(begin.Busy, true);
        // The start report sees the control busy in state 1, and each data report sees it busy in
        // state 3.
        QCOMPARE(begin.ControlState, 1);
        for (const Event& e : rec.Events) {
            if (e.State == 3) {
                QCOMPARE(e.Busy, true);
                QCOMPARE(e.ControlState, 3);
            }
        }
        // At the end report the transfer is over, so its handler may start the next one.
        QCOMPARE(rec.Events.last().Busy, false);
        QCOMPARE(rec.Events.last().ControlState, 0);
        QCOMPARE(http.Busy(), false);
        QCOMPARE(http.State(), 0);
        QCOMPARE(http.URL(), url);
    }

    // A transfer that cannot start or gets no response ends with 1 then 5 and no data, writes
    // no file and raises nothing.
    void endsWithoutData_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("reachesServer");
        QTest::newRow("refused")
            << QByteArray("http://127.0.0.1:" + QByteArray::number(ClosedPort()) + "/x.jpg") << false;
        // The route is set up by the test function; FServer, a member, already exists when this
        // data function runs.
        QTest::newRow("reset before the headers") << FServer.url("/reset") << true;
        QTest::newRow("empty URL") << QByteArray() << false;
        QTest::newRow("no scheme") << QByteArray("not a url") << false;
        QTest::newRow("no host") << QByteArray("http://") << false;
        QTest::newRow("other scheme") << QByteArray("ftp://127.0.0.1/x.jpg") << false;
        QTest::newRow("local file") << QByteArray("file:///etc/hostname") << false;
        // The port is above 65535.
        QTest::newRow("bad port") << QByteArray("http://127.0.0.1:99999/") << false;
    }
    void endsWithoutData()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, reachesServer);
        HttpResponse reset = HttpResponse::Page(200, "never sent");
        // Resets the connection before any byte of the response is sent.
        reset.ResetAt = 0;
        FServer.route("/reset", reset);
        // Collects any error dialogs. None may appear for a transfer that fails.
        DialogDouble dialogs;
        QTemporaryDir dir;
        THTTP http;
        Recorder rec(http);
        const QString file = dir.filePath("0001.jpg");
        // An output file is named, so that the check below can show that a failed transfer creates
        // none.
        http.DocOutput()->FileName = file;
        http.GetDoc(url);
        QCOMPARE(http.URL(), url);
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        // Only the start and the end, with 0 bytes, and the end marked incomplete.
        QCOMPARE(rec.States(), QList<int>({1, 5}));
        QCOMPARE(rec.Events.last().Bytes, 0);
        QVERIFY(rec.EndedIncomplete());
        // Not even an empty file is left in the directory.
        QCOMPARE(Entries(dir), QStringList());
        QVERIFY(dialogs.Errors.isEmpty());
        QCOMPARE(http.Busy(), false);
        // Qt sends a request again once when the connection drops before any response.
        if (reachesServer)
            QVERIFY(FServer.requestCount() >= 1);
        else
            QCOMPARE(FServer.requestCount(), 0);
    }

    // A body cut short: what came is reported as data, then the end, marked incomplete; no
    // file takes the output name, and an older file of that name stays as it was.
    void bodyCutShort_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<int>("received");
        const QByteArray body = RandomBytes(30000);
        HttpResponse truncated = HttpResponse::Page(200, body, "image/jpeg").Slow(5000, 10);
        // The server stops after 12000 of the 30000 bytes its Content-Length promises.
        truncated.TruncateAt = 12000;
        HttpResponse chunkedTruncated = truncated;
        chunkedTruncated.Framing = HttpResponse::Chunked;
        HttpResponse reset = HttpResponse::Page(200, body, "image/jpeg").Slow(5000, 10);
        // The connection is reset after 15000 bytes of the body.
        reset.ResetAt = 15000;
        HttpResponse chunkedReset = reset;
        chunkedReset.Framing = HttpResponse::Chunked;
        const QByteArray plain = QByteArray(20000, 'p') + body;
        HttpResponse gzipTruncated = HttpResponse::Page(200, Compression::Gzip(plain), "image/jpeg");
        gzipTruncated.Headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        gzipTruncated.Framing = HttpResponse::CloseDelimited;
        gzipTruncated.Body.chop(100); // the compressed body without its end
        QTest::newRow("fewer bytes than Content-Length") << truncated << 12000;
        QTest::newRow("chunked, no last chunk") << chunkedTruncated << 12000;
        QTest::newRow("reset mid-body") << reset << 15000;
        QTest::newRow("chunked, reset mid-body") << chunkedReset << 15000;
        // -1: how many inflated bytes arrive before the cut is not fixed, so the data checks below
        // are skipped for this row.
        QTest::newRow("compressed body without its end") << gzipTruncated << -1;
    }
    void bodyCutShort()
    {
        QFETCH(HttpResponse, response);
        QFETCH(int, received);
        FServer.route("/cut", response);
        QTemporaryDir dir;
        THTTP http;
        Recorder rec(http);
        const QString file = dir.filePath("cut.jpg");
        const QString older = dir.filePath("older.jpg");
        FileFixture::Write(older, "an older picture");
        // First a name with no file yet, then the name of the existing older file. Each round must
        // give the same reports.
        for (const QString& name : {file, older}) {
            rec.Events.clear();
            http.DocOutput()->FileName = name;
            http.GetDoc(FServer.url("/cut"));
            QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
            QCOMPARE(rec.States().first(), 1);
            QCOMPARE(rec.Count(5), 1);
            QVERIFY(rec.Count(3) >= 1);
            if (received >= 0) {
                // The reported data is exactly the bytes the server sent before the cut.
                QCOMPARE(rec.Data(), response.Body.left(received));
                QCOMPARE(rec.Events.last().Bytes, received);
            }
            QVERIFY(rec.EndedIncomplete());
            QCOMPARE(http.Busy(), false);
        }
        // The cut transfer neither creates the new name nor changes the older file, and leaves no
        // other file in the directory.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(ReadFile(older), QByteArray("an older picture"));
        QCOMPARE(Entries(dir), QStringList{"older.jpg"});
    }

    // A compressed reply, although the control asks for none, is inflated: the chunks and the
    // file are the plain body, the count is the plain body's. One the control cannot inflate
    // ends incomplete.
    void compressedReply_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("chunked");
        const QByteArray page = "<html>" + RandomBytes(100000).toBase64() + "</html>";
        // Eight megabytes of zeros compress to a small body, so one piece of the reply inflates to
        // far more than a chunk.
        const QByteArray zeros(8 * 1024 * 1024, '\0');
        QTest::newRow("gzip") << QByteArray("gzip") << Compression::Gzip(page) << page << false;
        QTest::newRow("x-gzip, chunked") << QByteArray("x-gzip") << Compression::Gzip(page) << page << true;
        QTest::newRow("gzip of 8 MB of zeros") << QByteArray("gzip") << Compression::Gzip(zeros) << zeros << true;
        // Two gzip members one after the other; the second must be inflated too.
        QTest::newRow("two gzip members") << QByteArray("gzip") << Compression::Gzip("first ") + Compression::Gzip("second")
                                          << QByteArray("first second") << false;
        QTest::newRow("deflate as zlib") << QByteArray("deflate") << Compression::Zlib(page) << page << false;
        // The encoding name is matched without regard to case. This row also has raw deflate data
        // with no zlib header.
        QTest::newRow("deflate without zlib header") << QByteArray("Deflate") << Compression::RawDeflate(page) << page
                                                     << true;
        QTest::newRow("identity") << QByteArray("identity") << page << page << false;
        // A body that is not gzip data under a gzip header, and an encoding the control does not
        // handle, both end incomplete with no file. An empty plain marks these rows.
        QTest::newRow("gzip that is not") << QByteArray("gzip") << page << QByteArray() << false;
        QTest::newRow("encoding the control cannot undo") << QByteArray("br") << page << QByteArray() << false;
    }
    void compressedReply()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, plain);
        QFETCH(bool, chunked);
        // Pieces of 16384 bytes.
        HttpResponse response = HttpResponse::Page(200, body, "image/jpeg").Slow(16384, 0);
        response.Headers.append(qMakePair(QByteArray("Content-Encoding"), encoding));
        if (chunked)
            response.Framing = HttpResponse::Chunked;
        FServer.route("/packed.jpg", response);
        QTemporaryDir dir;
        const QString file = dir.filePath("0001.jpg");
        THTTP http;
        Recorder rec(http);
        // The largest chunk seen by the handler. Inflated output must also come in chunks of at
        // most THTTP::ChunkSize.
        qsizetype largest = 0;
        QByteArray data;
        rec.Handler = [&](TDocOutput& doc) {
            largest = qMax(largest, doc.Data.size());
            data += doc.Data;
        };
        http.DocOutput()->FileName = file;
        http.GetDoc(FServer.url("/packed.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QVERIFY(largest <= THTTP::ChunkSize);
        if (plain.isEmpty()) {
            QVERIFY(rec.EndedIncomplete());
            QCOMPARE(Entries(dir), QStringList());
            return;
        }
        QVERIFY(!rec.Events.last().Incomplete);
        QVERIFY(data == plain);
        // TotalBytes counts the inflated body, not the bytes that came over the network.
        QCOMPARE(rec.Events.last().TotalBytes, qint64(plain.size()));
        QVERIFY(ReadFile(file) == plain);
    }

    // The body goes into the output file as it arrives, complete and closed before the end
    // report; the data is reported all the same.
    void writesTheFile_data()
    {
        QTest::addColumn<HttpResponse>("response");
        HttpResponse slowChunked = HttpResponse::Page(200, RandomBytes(300 * 1024), "image/jpeg").Slow(16384, 5);
        slowChunked.Framing = HttpResponse::Chunked;
        QTest::newRow("image") << HttpResponse::Page(200, RandomBytes(20000), "image/jpeg");
        QTest::newRow("slow chunked, 300 KB") << slowChunked;
        // The file is written whatever the status, including a 404 page, and an empty body leaves
        // an empty file that replaces the older one.
        QTest::newRow("error page") << HttpResponse::Page(404, "<html>gone</html>");
        QTest::newRow("empty") << HttpResponse::Page(200, QByteArray(), "image/jpeg");
    }
    void writesTheFile()
    {
        QFETCH(HttpResponse, response);
        FServer.route("/img.jpg", response);
        QTemporaryDir dir;
        const QString file = dir.filePath("0001.jpg");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500000, 'o')); // an older, longer file of that name is replaced
        old.close();

        THTTP http;
        Recorder rec(http);
        QByteArray atEnd;
        // Reading the file inside the end report shows that it is complete and closed by then.
        rec.Handler = [&](TDocOutput& doc) {
            if (doc.State == TDocOutput::icDocEnd)
                atEnd = ReadFile(file);
        };
        http.DocOutput()->FileName = file;
        http.DocOutput()->Further = 0;
        http.GetDoc(FServer.url("/img.jpg"));
        // GetDoc clears FileName at once, so the name applies only to this request.
        QVERIFY(http.DocOutput()->FileName.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(atEnd.size(), response.Body.size());
        QVERIFY(atEnd == response.Body);
        QVERIFY(rec.Data() == response.Body);
        // After the end the file holds exactly the body, and it is the only entry in the
        // directory, so no leftover of the longer older file or any side file remains.
        QVERIFY(ReadFile(file) == response.Body);
        QVERIFY(!rec.Events.last().Incomplete);
        QCOMPARE(Entries(dir), QStringList{"0001.jpg"});
    }

    // The file name serves one request: the next one without it writes no file.
    void fileNameServesOneRequest()
    {
        FServer.route("/a.jpg", HttpResponse::Page(200, "first", "image/jpeg"));
        FServer.route("/b.jpg", HttpResponse::Page(200, "second", "image/jpeg"));
        QTemporaryDir dir;
        const QString file = dir.filePath("0001.jpg");
        THTTP http;
        Recorder rec(http);
        http.DocOutput()->FileName = file;
        http.GetDoc(FServer.url("/a.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(ReadFile(file), QByteArray("first"));
        // Removing the file lets the check below catch any write made by the second request.
        QVERIFY(QFile::remove(file));

        rec.Events.clear();
        http.GetDoc(FServer.url("/b.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(rec.Data(), QByteArray("second"));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A file that cannot be created: the transfer still reports its data; there is no file.
    void fileThatCannotBeCreated()
    {
        FServer.route("/a.jpg", HttpResponse::Page(200, "picture", "image/jpeg"));
        QTemporaryDir dir;
        // The directories do not exist, so the file cannot be created.
        const QString file = dir.filePath("missing/dir/0001.jpg");
        DialogDouble dialogs;
        THTTP http;
        Recorder rec(http);
        http.DocOutput()->FileName = file;
        http.GetDoc(FServer.url("/a.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        // Still start, one data report and end; the failed file changes nothing in the reports and
        // shows no error dialog.
        QCOMPARE(rec.States(), QList<int>({1, 3, 5}));
        QCOMPARE(rec.Data(), QByteArray("picture"));
        QVERIFY(!QFile::exists(file));
        QVERIFY(dialogs.Errors.isEmpty());
    }

    // A cancelled transfer reports nothing more, the control is idle at once, no file takes the
    // output name, and the connection is dropped.
    void cancel_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("after a chunk") << "after a chunk";
        QTest::newRow("inside the chunk's handler") << "inside the handler";
        QTest::newRow("right after the request") << "at once";
    }
    void cancel()
    {
        QFETCH(QString, when);
        FServer.route("/big.jpg", HttpResponse::Page(200, RandomBytes(200000), "image/jpeg").Slow(4000, 50));
        QTemporaryDir dir;
        const QString file = dir.filePath("0001.jpg");
        THTTP http;
        Recorder rec(http);
        // Cancels on the first data report. Count(3) is 1 inside the handler because the recorder
        // appends before it calls Handler.
        if (when == "inside the handler")
            rec.Handler = [&](TDocOutput& doc) {
                if (doc.State == TDocOutput::icDocData && rec.Count(3) == 1)
                    http.Cancel();
            };
        http.DocOutput()->FileName = file;
        http.GetDoc(FServer.url("/big.jpg"));
        // Cancelled before any report, since reports come only from the event loop.
        if (when == "at once") {
            http.Cancel();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(rec.Count(3) >= 1, Timeout);
            if (when == "after a chunk")
                http.Cancel();
        }
        // Cancel takes effect before it returns: the control is idle right away.
        QCOMPARE(http.Busy(), false);
        QCOMPARE(http.State(), 0);
        const int count = int(rec.Events.size());
        const int bytes = count ? rec.Events.last().Bytes : 0;

        // Waited for only in the rows that received data, so a connection to the server surely
        // existed.
        if (when != "at once")
            QTRY_COMPARE_WITH_TIMEOUT(FServer.openConnections(), 0, Timeout);
        // Waits so that any report still queued would show up.
        QTest::qWait(300);
        QCOMPARE(rec.Events.size(), count);
        // A cancelled transfer never gets its end report.
        QCOMPARE(rec.Count(5), 0);
        QCOMPARE(http.Busy(), false);
        QCOMPARE(http.State(), 0);
        if (when == "at once")
            QVERIFY(rec.Events.isEmpty());
        else
            QVERIFY(bytes > 0);
        QCOMPARE(Entries(dir), QStringList());

        // The control serves the next request as usual.
        FServer.route("/small", HttpResponse::Page(200, "next"));
        http.GetDoc(FServer.url("/small"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        // The events after the cancelled ones begin with a start report.
        QCOMPARE(rec.Events.mid(count).first().State, 1);
        // right(4), because Data() also holds the chunks the cancelled transfer delivered.
        QCOMPARE(rec.Data().right(4), QByteArray("next"));
    }

    // A request while one runs replaces it: the first reports nothing more.
    void requestWhileBusy()
    {
        const QByteArray first = RandomBytes(200000);
        FServer.route("/first", HttpResponse::Page(200, first, "image/jpeg").Slow(4000, 50));
        FServer.route("/second", HttpResponse::Page(200, "second page"));
        THTTP http;
        Recorder rec(http);
        http.GetDoc(FServer.url("/first"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Count(3) >= 1, Timeout);
        // Index of the first event of the second request.
        const int before = int(rec.Events.size());
        http.GetDoc(FServer.url("/second"));
        // URL and Busy switch to the new request at once.
        QCOMPARE(http.URL(), FServer.url("/second"));
        QCOMPARE(http.Busy(), true);
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        const QList<Event> second = rec.Events.mid(before);
        QCOMPARE(second.first().State, 1);
        QCOMPARE(second.first().Bytes, 0);
        QByteArray data;
        for (const Event& e : second)
            data += e.Data;
        QCOMPARE(data, QByteArray("second page"));
        // Two starts but only one end: the replaced transfer never ends.
        QCOMPARE(rec.Count(1), 2);
        QCOMPARE(rec.Count(5), 1);
        QTRY_COMPARE_WITH_TIMEOUT(FServer.openConnections(), 1, Timeout); // the first one is dropped
    }

    // The end handler may start the next transfer at once.
    void requestFromTheEndHandler()
    {
        FServer.route("/one", HttpResponse::Page(200, "one"));
        FServer.route("/two", HttpResponse::Page(200, "two"));
        THTTP http;
        Recorder rec(http);
        // Starts the second transfer only once, so the handler does not keep requesting.
        bool again = true;
        rec.Handler = [&](TDocOutput& doc) {
            if (doc.State == TDocOutput::icDocEnd && again) {
                again = false;
                http.GetDoc(FServer.url("/two"));
            }
        };
        http.GetDoc(FServer.url("/one"));
        QTRY_COMPARE_WITH_TIMEOUT(rec.Count(5), 2, Timeout);
        // The second transfer runs its full sequence after the first's end, with nothing mixed in.
        QCOMPARE(rec.States(), QList<int>({1, 3, 5, 1, 3, 5}));
        QCOMPARE(rec.Data(), QByteArray("onetwo"));
        QCOMPARE(http.Busy(), false);
    }

    // An exception in the handler ends in the standard error box; the transfer goes on.
    void handlerException()
    {
        FServer.route("/doc", HttpResponse::Page(200, "body"));
        DialogDouble dialogs;
        THTTP http;
        Recorder rec(http);
        rec.Handler = [](TDocOutput& doc) {
            if (doc.State == TDocOutput::icDocBegin)
                throw EConvertError::NotInteger("x");
        };
        http.GetDoc(FServer.url("/doc"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        // The transfer goes on after the exception to its data and end reports.
        QCOMPARE(rec.States(), QList<int>({1, 3, 5}));
        QCOMPARE(dialogs.Errors, QStringList({"'x' は整数ではありません"}));
    }

    // The request is made from the URL's bytes: bytes that may not stand raw in a URL reach the
    // server percent-encoded, CP932 bytes unchanged in value.
    void requestTarget_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("CP932 bytes") << QByteArray("/img/\x82\xA0.jpg") << QByteArray("/img/%82%A0.jpg");
        QTest::newRow("CP932 in the query")
            << QByteArray("/cgi?q=\x8A\xBF\x8E\x9A") << QByteArray("/cgi?q=%8A%BF%8E%9A");
        QTest::newRow("blank") << QByteArray("/a b.html") << QByteArray("/a%20b.html");
        QTest::newRow("control byte") << QByteArray("/a\tb") << QByteArray("/a%09b");
        QTest::newRow("encoded stays") << QByteArray("/a%82%A0") << QByteArray("/a%82%A0");
        // A percent sign that begins no escape is encoded as %25, while valid escapes stay.
        QTest::newRow("lone percent") << QByteArray("/100%.html") << QByteArray("/100%25.html");
        QTest::newRow("fragment is not sent") << QByteArray("/a.html#top") << QByteArray("/a.html");
        // An empty path is sent as "/".
        QTest::newRow("no path") << QByteArray() << QByteArray("/");
        QTest::newRow("inner double slash") << QByteArray("/a//b.html") << QByteArray("/a//b.html");
        // Qt drops one slash of a path that begins with two, so that the target cannot read as
        // an authority; most servers map both to the same file.
        QTest::newRow("leading double slash") << QByteArray("//other/x.html") << QByteArray("/other/x.html");
        // Dot segments are removed: /a/./b/../c.html becomes /a/c.html.
        QTest::newRow("dot segments") << QByteArray("/a/./b/../c.html") << QByteArray("/a/c.html");
        // ".." above the root is dropped, and the query is left untouched.
        QTest::newRow("dots above the root") << QByteArray("/../../x.html?a/../b") << QByteArray("/x.html?a/../b");
        // Encoded dots count as dots: /a/%2E%2E/b/%2e/c reads as /a/../b/./c, which becomes /b/c.
        QTest::newRow("encoded dots") << QByteArray("/a/%2E%2E/b/%2e/c") << QByteArray("/b/c");
        // The first CP932 segment is removed by the "..", and the second is then percent-encoded.
        QTest::newRow("dots and CP932") << QByteArray("/\x82\xA0/../\x82\xA2/./") << QByteArray("/%82%A2/");
    }
    void requestTarget()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, target);
        THTTP http;
        Recorder rec(http);
        const QByteArray url = FServer.url(path);
        http.GetDoc(url);
        QCOMPARE(http.URL(), url);
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        // One request per row: none of these targets is redirected.
        QCOMPARE(FServer.requestCount(), 1);
        QCOMPARE(FServer.lastRequest().Target, target);
    }

    // Redirects that stay on http:// are followed, five at most; the body reported is the
    // final one. One that is not followed is reported as the document.
    void redirects_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");
        QTest::newRow("absolute") << QByteArray("/abs") << QByteArray("final") << 2;
        // "../final" from /dir/rel resolves to /final.
        QTest::newRow("relative") << QByteArray("/dir/rel") << QByteArray("final") << 2;
        QTest::newRow("301 then 307") << QByteArray("/r301") << QByteArray("final") << 3;
        // chain5 leads through chain4 to chain1 and then /final: five redirects plus the final
        // page are 6 requests.
        QTest::newRow("five in a row") << QByteArray("/chain5") << QByteArray("final") << 6;
        // chain6 takes five redirects to reach chain1. Its redirect to /final would be the sixth,
        // so it is not followed and chain1's body is reported, after 6 requests.
        QTest::newRow("six in a row") << QByteArray("/chain6") << QByteArray("moved 1") << 6;
        // A redirect to https is not followed; the redirect's own body is reported.
        QTest::newRow("to https") << QByteArray("/secure") << QByteArray("moved https") << 1;
        // A 302 with no Location header is reported as the document.
        QTest::newRow("no location") << QByteArray("/nowhere") << QByteArray("moved nowhere") << 1;
    }
    void redirects()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        FServer.route("/final", HttpResponse::Page(200, "final"));
        FServer.route("/abs", HttpResponse::Redirect(FServer.url("/final")));
        FServer.route("/dir/rel", HttpResponse::Redirect("../final"));
        FServer.route("/r301", HttpResponse::Redirect("/r307", 301));
        FServer.route("/r307", HttpResponse::Redirect("/final", 307));
        for (int i = 1; i <= 6; ++i) {
            // Hop i redirects to hop i - 1, and hop 1 redirects to /final; each hop's body names
            // its number.
            HttpResponse hop = HttpResponse::Redirect(i == 1 ? "/final" : "/chain" + QByteArray::number(i - 1));
            hop.Body = "moved " + QByteArray::number(i);
            FServer.route("/chain" + QByteArray::number(i), hop);
        }
        HttpResponse secure = HttpResponse::Redirect("https://127.0.0.1/final");
        secure.Body = "moved https";
        FServer.route("/secure", secure);
        HttpResponse nowhere = HttpResponse::Page(302, "moved nowhere");
        FServer.route("/nowhere", nowhere);

        THTTP http;
        Recorder rec(http);
        http.GetDoc(FServer.url(start));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(rec.Count(1), 1);
        QCOMPARE(rec.Count(5), 1);
        QCOMPARE(rec.Data(), body);
        QCOMPARE(rec.Events.last().Bytes, int(body.size()));
        QCOMPARE(FServer.requestCount(), requests);
        QCOMPARE(http.URL(), FServer.url(start)); // the URL is the one requested
    }

    // With the proxy on, requests go through the proxy (even to 127.0.0.1); off, directly.
    void throughTheProxy()
    {
        ProxyFixture proxy;
        QVERIFY2(proxy.start(), qPrintable(proxy.errorString()));
        FServer.route("/via.html", HttpResponse::Page(200, "through"));
        FServer.route("/direct.html", HttpResponse::Page(200, "direct"));
        THTTP http;
        Recorder rec(http);
        http.SetProxyUse(true);
        http.SetProxyHost(proxy.host());
        http.SetProxyPort(proxy.port());
        // Proxy() reflects the settings made through the setters.
        QCOMPARE(http.Proxy().Use, true);
        QCOMPARE(http.Proxy().Port, int(proxy.port()));

        http.GetDoc(FServer.url("/via.html"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(rec.Data(), QByteArray("through"));
        QCOMPARE(FServer.requestCount(), 1);
        // The proxy adds a Via header that names the fixture, which shows that the request passed
        // through it.
        QVERIFY2(FServer.lastRequest().Header("Via").contains(ProxyFixture::ViaName),
                 FServer.lastRequest().Header("Via").constData());
        // Through a proxy the request line carries the full URL.
        QVERIFY(proxy.log().contains("GET " + FServer.url("/via.html")));

        // CP932 bytes go through the proxy encoded as well.
        rec.Events.clear();
        http.GetDoc(FServer.url("/via.html?q=\x82\xA0"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(FServer.lastRequest().Target, QByteArray("/via.html?q=%82%A0"));

        rec.Events.clear();
        http.SetProxyUse(false);
        http.GetDoc(FServer.url("/direct.html"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(rec.Data(), QByteArray("direct"));
        // With the proxy off there is no Via header, and the proxy's log never sees the path.
        QVERIFY(!FServer.lastRequest().HasHeader("Via"));
        QVERIFY(!proxy.log().contains("/direct.html"));
    }

    // A proxy that does not answer: the transfer ends with 1 then 5 and no data.
    void proxyRefused()
    {
        FServer.route("/doc", HttpResponse::Page(200, "body"));
        THTTP http;
        Recorder rec(http);
        http.SetProxyUse(true);
        http.SetProxyHost("127.0.0.1");
        // Nothing listens at the proxy's port, so no request reaches the server.
        http.SetProxyPort(ClosedPort());
        http.GetDoc(FServer.url("/doc"));
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QCOMPARE(rec.States(), QList<int>({1, 5}));
        QCOMPARE(FServer.requestCount(), 0);
    }

    // The widget shows its name and the live state, and fits its column.
    void widget()
    {
        FServer.route("/slow", HttpResponse::Page(200, QByteArray(20000, 'a')).Slow(2000, 50));
        THTTP http;
        http.setObjectName("HTTP1");
        // The widget must fit a column 117 pixels wide.
        QVERIFY(http.sizeHint().width() <= 117);
        http.resize(http.sizeHint());
        http.show();
        QVERIFY(QTest::qWaitForWindowExposed(&http));
        // Screenshot of the idle widget; the busy widget must look different, and it must look
        // exactly like this again after the end.
        const QImage idle = http.grab().toImage();
        Recorder rec(http);
        http.GetDoc(FServer.url("/slow"));
        // Waits for two data reports, so the busy look has had time to show.
        QTRY_VERIFY_WITH_TIMEOUT(rec.Count(3) >= 2, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(http.grab().toImage() != idle, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(rec.Ended(), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(http.grab().toImage(), idle, Timeout);
    }

private:
    // One server for all tests; init checks that it is running and clears its requests before each
    // row.
    HttpServer FServer;
};

// The .moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestHttp)
#include "tst_http.moc"
