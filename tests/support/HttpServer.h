#pragma once
// An HTTP/1.1 server for the tests, on 127.0.0.1 and a port of the system's choice. It answers
// from routes set by the test (path -> status, headers, body, and the way the body is sent) and
// else from the files of a root directory, and records every request it reads.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as it arrived: the target is the raw bytes of the request line.
struct HttpRequest {
    QByteArray Method;
    QByteArray Target;
    QByteArray Version;
    HttpHeaders Headers;
    QByteArray Body;

    // The value of the first header of that name (case-insensitive); empty when there is none.
    QByteArray Header(const QByteArray& name) const;
    bool HasHeader(const QByteArray& name) const;
    // The target without scheme, authority (a proxy's absolute form) and query.
    QByteArray Path() const;
};

// The answer of a route and the way it is sent.
struct HttpResponse {
    enum BodyFraming {
        ContentLength, // Content-Length of the whole body
        Chunked,       // Transfer-Encoding: chunked, one chunk per piece
        CloseDelimited // no length: the end of the body is the end of the connection
    };

    int Status = 200;
    QByteArray Reason;      // the status's usual reason phrase when empty
    HttpHeaders Headers;    // sent as given, after the status line
    QByteArray Body;
    BodyFraming Framing = ContentLength;
    int PieceSize = 0;      // the body goes in pieces of this size (0: in one piece)
    int DelayMs = 0;        // pause before each further piece (slow responses)
    int HeaderDelayMs = 0;  // pause before the status line
    qint64 TruncateAt = -1; // send only this many bytes of the body, then close the connection
    qint64 ResetAt = -1;    // after this many bytes of the body, reset the connection (0: before the headers)
    bool Close = false;     // close the connection after the response

    static HttpResponse Page(int status, const QByteArray& body,
                             const QByteArray& contentType = "text/html");
    static HttpResponse Redirect(const QByteArray& location, int status = 302);
    // The same response sent in pieces of pieceSize bytes with delayMs between them.
    HttpResponse Slow(int pieceSize, int delayMs) const;
};

Q_DECLARE_METATYPE(HttpRequest)
Q_DECLARE_METATYPE(HttpResponse)

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Listens at once; ok() tells whether it does.
    explicit HttpServer(QObject* parent = nullptr);
    ~HttpServer() override;

    bool ok() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path, as bytes.
    QByteArray url(const QByteArray& path = "/") const;
    QString urlText(const QByteArray& path = "/") const;

    // Serves the files under dir for the paths no route answers.
    void setRoot(const QString& dir);
    // Answers the path (without query) or the exact target with this response.
    void route(const QByteArray& path, const HttpResponse& response);
    void route(const QByteArray& path, Handler handler);
    void removeRoute(const QByteArray& path);

    QList<HttpRequest> requests() const { return FRequests; }
    int requestCount() const { return int(FRequests.size()); }
    HttpRequest lastRequest() const;
    void clearRequests() { FRequests.clear(); }
    // The connections accepted so far, and those of them still open.
    int connectionCount() const { return FConnections; }
    int openConnections() const { return FOpen; }

signals:
    void requestReceived(const HttpRequest& request);

private:
    class Connection;
    friend class Connection;

    HttpResponse Answer(const HttpRequest& request) const;
    HttpResponse FileAnswer(const HttpRequest& request) const;
    void Accept();

    QTcpServer* FServer;
    QString FRoot;
    QMap<QByteArray, Handler> FRoutes;
    QList<HttpRequest> FRequests;
    int FConnections = 0;
    int FOpen = 0;
};
