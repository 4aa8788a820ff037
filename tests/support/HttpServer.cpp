/*
 * Serves test HTTP on loopback: Accept wraps each socket in a Connection, which parses requests
 * from its buffer, records them, asks Answer for a response and sends it on the response's
 * schedule. Answer tries routes by exact target, then by path. Without a route it gives 501 to
 * methods other than GET and HEAD, or serves files under the root. A single-shot timer drives each
 * Connection's phases, so delays, chunks, truncation and resets happen between event-loop turns.
 */
#include "HttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

namespace {

// Bytes the buffer may hold without an end of head before Parse answers -431.
constexpr qsizetype MaxHead = 64 * 1024;

// Any code not listed gets the word Status, e.g. "418 Status".
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 411: return "Length Required";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Goes by the lower-cased suffix, so "A.JPG" gives image/jpeg; anything else gives
// application/octet-stream.
QByteArray ContentType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html";
    if (suffix == QLatin1String("txt"))
        return "text/plain";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("bmp"))
        return "image/bmp";
    if (suffix == QLatin1String("ico"))
        return "image/x-icon";
    return "application/octet-stream";
}

bool HasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QByteArray HttpRequest::Header(const QByteArray& name) const
{
    for (const auto& header : Headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

bool HttpRequest::HasHeader(const QByteArray& name) const
{
    return ::HasHeader(Headers, name);
}

QByteArray HttpRequest::Path() const
{
    QByteArray path = Target;
    const qsizetype scheme = path.indexOf("://");
    if (scheme > 0 && !path.startsWith('/')) {
        const qsizetype slash = path.indexOf('/', scheme + 3);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    const qsizetype query = path.indexOf('?');
    return query < 0 ? path : path.left(query);
}

HttpResponse HttpResponse::Page(int status, const QByteArray& body, const QByteArray& contentType)
{
    HttpResponse response;
    response.Status = status;
    response.Headers = {{"Content-Type", contentType}};
    response.Body = body;
    return response;
}

HttpResponse HttpResponse::Redirect(const QByteArray& location, int status)
{
    HttpResponse response = Page(status, "<html><body>moved</body></html>");
    response.Headers.append({"Location", location});
    return response;
}

HttpResponse HttpResponse::Slow(int pieceSize, int delayMs) const
{
    HttpResponse response = *this;
    response.PieceSize = pieceSize;
    response.DelayMs = delayMs;
    return response;
}

// One accepted connection: reads requests one after the other and sends each answer on the
// schedule its response asks for.
class HttpServer::Connection : public QObject {
public:
    // The connection is a child of the server and the socket a child of the connection, so they
    // are deleted together; disconnected and errorOccurred both lead to Gone.
    Connection(HttpServer* server, QTcpSocket* socket)
        : QObject(server)
        , FServer(server)
        , FSocket(socket)
    {
        socket->setParent(this);
        FTimer.setSingleShot(true);
        connect(&FTimer, &QTimer::timeout, this, &Connection::Step);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::Read);
        connect(socket, &QTcpSocket::disconnected, this, &Connection::Gone);
        connect(socket, &QTcpSocket::errorOccurred, this, &Connection::Gone);
    }

private:
    enum class Phase { Reading, Head, Body, Ending, Resetting, Done };

    // Buffers incoming bytes in every phase, so a pipelined request arriving during a response
    // waits until Ending returns to Reading.
    void Read()
    {
        FBuffer += FSocket->readAll();
        if (FPhase != Phase::Reading)
            return;
        HttpRequest request;
        const int taken = Parse(request);
        if (taken == 0)
            return;
        // A malformed request gets 431 or 400 and a closing answer, with the buffer dropped since
        // no request boundary is known.
        if (taken < 0) {
            FResponse = HttpResponse::Page(taken == -431 ? 431 : 400, "bad request", "text/plain");
            FResponse.Close = true;
            FBuffer.clear();
        } else {
            // Only this request's bytes go, leaving any following request buffered.
            FBuffer.remove(0, taken);
            FServer->FRequests.append(request);
            emit FServer->requestReceived(request);
            FResponse = FServer->Answer(request);
            // HTTP/1.0 or Connection: close forces a close whatever the route asked.
            if (request.Version == "HTTP/1.0"
                || request.Header("Connection").compare("close", Qt::CaseInsensitive) == 0)
                FResponse.Close = true;
        }
        FHeadOnly = request.Method == "HEAD";
        Respond();
    }

    // Reads one request from the buffer: the bytes it took, 0 while incomplete, negative when
    // it is malformed.
    int Parse(HttpRequest& request) const
    {
        // Takes the head ended by CRLF CRLF or by bare LF LF, whichever comes first; trimming each
        // line drops its CR.
        qsizetype end = FBuffer.indexOf("\r\n\r\n");
        qsizetype bodyStart = end + 4;
        const qsizetype bare = FBuffer.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            bodyStart = bare + 2;
        }
        if (end < 0)
            return FBuffer.size() > MaxHead ? -431 : 0;
        const QList<QByteArray> lines = FBuffer.left(end).split('\n');
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        // Exactly three space-separated parts are needed, so a double space gives 400.
        if (first.size() != 3 || first[0].isEmpty() || first[1].isEmpty() || !first[2].startsWith("HTTP/"))
            return -400;
        request.Method = first[0];
        request.Target = first[1];
        request.Version = first[2];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return -400;
            request.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // Request bodies are framed only by Content-Length; Transfer-Encoding is refused.
        if (request.HasHeader("Transfer-Encoding"))
            return -400;
        bool ok = true;
        const QByteArray lengthText = request.Header("Content-Length");
        const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0)
            return -400;
        // Example: a CRLF CRLF at offset 40 gives bodyStart 44; with Content-Length 10, fewer than
        // 54 buffered bytes return 0 and otherwise 54.
        if (FBuffer.size() < bodyStart + length)
            return 0;
        request.Body = FBuffer.mid(bodyStart, length);
        return int(bodyStart + length);
    }

    // HEAD sends no body; ResetAt cuts the body and wins over TruncateAt, which counts only below
    // the body's size. Example: 10 bytes with PieceSize 4 make pieces of 4, 4 and 2; PieceSize 0
    // makes one piece, the qMax keeping the step positive.
    void Respond()
    {
        QByteArray body = FHeadOnly ? QByteArray() : FResponse.Body;
        FReset = FResponse.ResetAt >= 0;
        FTruncated = FResponse.TruncateAt >= 0 && FResponse.TruncateAt < body.size();
        if (FReset)
            body = body.left(FResponse.ResetAt);
        else if (FTruncated)
            body = body.left(FResponse.TruncateAt);
        FPieces.clear();
        const int size = FResponse.PieceSize > 0 ? FResponse.PieceSize : int(qMax<qsizetype>(body.size(), 1));
        for (qsizetype at = 0; at < body.size(); at += size)
            FPieces.append(body.mid(at, size));
        FPhase = Phase::Head;
        // ResetAt 0 resets before any header byte, skipping HeaderDelayMs.
        if (FResponse.ResetAt == 0) {
            FPhase = Phase::Resetting;
            Step();
            return;
        }
        Later(FResponse.HeaderDelayMs);
    }

    void Later(int ms)
    {
        if (ms > 0)
            FTimer.start(ms);
        else
            Step();
    }

    // Phases needing no wait call Step again directly; a wait returns to the timer, whose timeout
    // re-enters here. DelayMs falls only between pieces, never after the last.
    void Step()
    {
        switch (FPhase) {
        case Phase::Head:
            FSocket->write(Head());
            FPhase = Phase::Body;
            Step();
            return;
        case Phase::Body:
            if (!FPieces.isEmpty()) {
                const QByteArray piece = FPieces.takeFirst();
                // Each chunk is its size in hex, CRLF, the bytes and CRLF, e.g. "1a\r\n" before 26
                // bytes.
                if (FResponse.Framing == HttpResponse::Chunked)
                    FSocket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
                else
                    FSocket->write(piece);
                if (!FPieces.isEmpty()) {
                    Later(FResponse.DelayMs);
                    return;
                }
            }
            FPhase = Phase::Ending;
            Step();
            return;
        case Phase::Ending:
            if (FReset) {
                // The peer gets the bytes sent so far before the reset.
                FPhase = Phase::Resetting;
                FSocket->flush();
                FTimer.start(qMax(FResponse.DelayMs, 50));
                return;
            }
            // Truncated or HEAD answers never get the zero chunk that ends a chunked body.
            if (FResponse.Framing == HttpResponse::Chunked && !FTruncated && !FHeadOnly)
                FSocket->write("0\r\n\r\n");
            if (FTruncated || FResponse.Close || FResponse.Framing == HttpResponse::CloseDelimited) {
                FPhase = Phase::Done;
                FSocket->disconnectFromHost();
                return;
            }
            FPhase = Phase::Reading;
            // A buffered pipelined request is parsed by a queued Read that runs from the event
            // loop, not inside this step.
            if (!FBuffer.isEmpty())
                QTimer::singleShot(0, this, &Connection::Read);
            return;
        case Phase::Resetting: {
            // A linger time of 0 makes the close send a reset instead of an orderly end.
            const linger hard{1, 0};
            const auto fd = FSocket->socketDescriptor();
            if (fd >= 0)
                ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            FPhase = Phase::Done;
            FSocket->abort();
            Gone();
            return;
        }
        case Phase::Reading:
        case Phase::Done:
            return;
        }
    }

    // The status line always says HTTP/1.1. Content-Length counts the whole Body, so a truncated
    // or reset answer falls short of it and a HEAD answer announces the GET length. Headers the
    // route set suppress the ones added here.
    QByteArray Head() const
    {
        const HttpResponse& r = FResponse;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.Status) + ' '
            + (r.Reason.isEmpty() ? ReasonPhrase(r.Status) : r.Reason) + "\r\n";
        for (const auto& header : r.Headers)
            head += header.first + ": " + header.second + "\r\n";
        if (r.Framing == HttpResponse::Chunked && !HasHeader(r.Headers, "Transfer-Encoding"))
            head += "Transfer-Encoding: chunked\r\n";
        if (r.Framing == HttpResponse::ContentLength && !HasHeader(r.Headers, "Content-Length"))
            head += "Content-Length: " + QByteArray::number(r.Body.size()) + "\r\n";
        const bool closes = r.Close || FTruncated || r.Framing == HttpResponse::CloseDelimited;
        if (!HasHeader(r.Headers, "Connection"))
            head += closes ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        return head + "\r\n";
    }

    // May run several times, from disconnected, errorOccurred and the Resetting step; FOpen lets
    // the server's count drop and the deferred delete happen only once.
    void Gone()
    {
        FTimer.stop();
        FPhase = Phase::Done;
        if (FOpen) {
            FOpen = false;
            --FServer->FOpen;
            deleteLater();
        }
    }

    HttpServer* FServer;
    QTcpSocket* FSocket;
    QTimer FTimer;
    QByteArray FBuffer;
    Phase FPhase = Phase::Reading;
    HttpResponse FResponse;
    QList<QByteArray> FPieces;
    bool FHeadOnly = false;
    bool FReset = false;
    bool FTruncated = false;
    bool FOpen = true;
};

// Port 0 lets the system choose; a failed listen shows only through ok().
HttpServer::HttpServer(QObject* parent)
    : QObject(parent)
    , FServer(new QTcpServer(this))
{
    connect(FServer, &QTcpServer::newConnection, this, &HttpServer::Accept);
    FServer->listen(QHostAddress::LocalHost, 0);
}

HttpServer::~HttpServer() = default;

bool HttpServer::ok() const
{
    return FServer->isListening();
}

quint16 HttpServer::port() const
{
    return FServer->serverPort();
}

QByteArray HttpServer::url(const QByteArray& path) const
{
    return "http://127.0.0.1:" + QByteArray::number(port()) + path;
}

QString HttpServer::urlText(const QByteArray& path) const
{
    return QString::fromLatin1(url(path));
}

void HttpServer::setRoot(const QString& dir)
{
    FRoot = QDir(dir).absolutePath();
}

// The response is captured by value, so later changes to the caller's copy do not reach the route;
// an existing path is replaced.
void HttpServer::route(const QByteArray& path, const HttpResponse& response)
{
    FRoutes.insert(path, [response](const HttpRequest&) { return response; });
}

void HttpServer::route(const QByteArray& path, Handler handler)
{
    FRoutes.insert(path, std::move(handler));
}

void HttpServer::removeRoute(const QByteArray& path)
{
    FRoutes.remove(path);
}

HttpRequest HttpServer::lastRequest() const
{
    return FRequests.isEmpty() ? HttpRequest() : FRequests.last();
}

// Drains every pending socket; each Connection is owned by this server.
void HttpServer::Accept()
{
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        ++FConnections;
        ++FOpen;
        new Connection(this, socket);
    }
}

// Routes answer any method; the exact target, query included, is tried first.
HttpResponse HttpServer::Answer(const HttpRequest& request) const
{
    auto route = FRoutes.constFind(request.Target);
    if (route == FRoutes.cend())
        route = FRoutes.constFind(request.Path());
    if (route != FRoutes.cend())
        return (*route)(request);
    if (request.Method != "GET" && request.Method != "HEAD")
        return HttpResponse::Page(501, "not implemented", "text/plain");
    return FileAnswer(request);
}

// Example: with root /r, "/a%20b.txt" decodes to /r/a b.txt; "/../x" cleans to /x and "/" to /r
// itself, both outside /r/ and answered 403. A directory or a file that cannot be opened gives
// 404.
HttpResponse HttpServer::FileAnswer(const HttpRequest& request) const
{
    const HttpResponse missing = HttpResponse::Page(404, "<html><body>Not Found</body></html>");
    if (FRoot.isEmpty())
        return missing;
    const QString relative = QUrl::fromPercentEncoding(request.Path());
    const QString path = QDir::cleanPath(FRoot + QLatin1Char('/') + relative);
    if (!path.startsWith(FRoot + QLatin1Char('/')))
        return HttpResponse::Page(403, "<html><body>Forbidden</body></html>");
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return missing;
    HttpResponse response = HttpResponse::Page(200, file.readAll(), ContentType(path));
    return response;
}
