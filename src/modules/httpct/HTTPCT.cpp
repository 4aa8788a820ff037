#include "HTTPCT.h"

#include "ContentDecoder.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>

namespace {

const QByteArray UserAgent = QByteArrayLiteral("Kelvra/1.0");
constexpr int MaxRedirects = 5;

// The path with its "." and ".." segments resolved, as an absolute reference's path is resolved.
QString RemoveDotSegments(QString in)
{
    QString out;
    while (!in.isEmpty()) {
        if (in.startsWith(QLatin1String("../"))) {
            in.remove(0, 3);
        } else if (in.startsWith(QLatin1String("./"))) {
            in.remove(0, 2);
        } else if (in.startsWith(QLatin1String("/./"))) {
            in.remove(0, 2);
        } else if (in == QLatin1String("/.")) {
            in = QStringLiteral("/");
        } else if (in.startsWith(QLatin1String("/../")) || in == QLatin1String("/..")) {
            in = in.size() == 3 ? QStringLiteral("/") : in.mid(3);
            out.truncate(qMax<qsizetype>(out.lastIndexOf(QLatin1Char('/')), 0));
        } else if (in == QLatin1String(".") || in == QLatin1String("..")) {
            in.clear();
        } else {
            qsizetype next = in.indexOf(QLatin1Char('/'), in.startsWith(QLatin1Char('/')) ? 1 : 0);
            if (next < 0)
                next = in.size();
            out += in.left(next);
            in.remove(0, next);
        }
    }
    return out;
}

// Qt reads the raw bytes of an encoded URL as UTF-8 and turns CP932 bytes into U+FFFD, so every
// byte that may not stand raw in a URL is percent-encoded first; the rest is left to the tolerant
// parser, which also mends a lone "%".
QUrl RequestUrl(const QByteArray& bytes)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            encoded += '%';
            encoded += Hex[b >> 4];
            encoded += Hex[b & 0x0F];
        } else {
            encoded += c;
        }
    }
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

// The control speaks plain HTTP only: anything else ends without a request.
bool Fetchable(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("http") && !url.host().isEmpty();
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// An error of the connection or of the response's form, as opposed to one that Qt derives from
// an HTTP status (whose body is still the response's whole body).
bool IsTransportError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code > 0 && code < 100) || (code > 100 && code < 200 && error != QNetworkReply::ProxyAuthenticationRequiredError)
        || error == QNetworkReply::ProtocolFailure;
}

// The length the body must have; -1 when the response does not say or has no body.
qint64 ExpectedLength(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status == 204 || status == 304 || !reply->hasRawHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

} // namespace

HTTPCT::HTTPCT(QWidget* parent)
    : QFrame(parent)
    , FManager(new QNetworkAccessManager(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    resize(sizeHint());
    FManager->setProxy(QNetworkProxy::NoProxy);
    FManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HTTPCT::~HTTPCT()
{
    Drop();
}

void* HTTPCT::QueryInterface(const char* interfaceName)
{
    return qstrcmp(interfaceName, IHTTPCTName) == 0 ? static_cast<IHTTPCT*>(this) : nullptr;
}

void HTTPCT::SetDisplayName(const QString& name)
{
    FDisplayName = name;
    update();
}

QSize HTTPCT::sizeHint() const
{
    return QSize(117, 40);
}

void HTTPCT::GetDoc(const QByteArray& url)
{
    Drop();
    FDocOutput.BeginTransfer();
    FUrl = url;
    FActive = true;
    FBegun = false;
    FState = IDocOutput::icDocBegin;
    FBytes = 0;
    FBodyBytes = 0;
    FExpected = -1;
    FRedirects = 0;
    FHeaders = false;
    FReplyDone = false;
    const int serial = ++FSerial;
    update();

    const QUrl target = RequestUrl(url);
    if (Fetchable(target))
        Start(target);
    // The begin report comes from the event loop; a URL that cannot be fetched ends right after it.
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial != FSerial || !FActive)
                return;
            if (!Begin())
                return;
            if (!FReply)
                Finish();
        },
        Qt::QueuedConnection);
}

void HTTPCT::Cancel()
{
    if (!FActive)
        return;
    Drop();
    update();
}

bool HTTPCT::Busy() const
{
    return FActive;
}

int HTTPCT::State() const
{
    return FActive ? FState : 0;
}

void HTTPCT::SetProxy(bool use, const QString& host, int port)
{
    if (use && !host.isEmpty()) {
        const quint16 proxyPort = port > 0 && port <= 65535 ? quint16(port) : 0;
        FManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, proxyPort));
    } else {
        FManager->setProxy(QNetworkProxy::NoProxy);
    }
}

void HTTPCT::Start(QUrl url)
{
    // Qt's own removal of dot segments when it sends a request mangles some paths
    // ("/a/./b/../c" becomes "/a//c"); resolved here, they leave it nothing to do.
    const QString path = url.path(QUrl::FullyEncoded);
    const QString resolved = RemoveDotSegments(path);
    if (resolved != path)
        url.setPath(resolved, QUrl::TolerantMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    // Qt would ask for gzip and hand a compressed body through as it came in some cases; the
    // body is asked for as it is, and one compressed all the same is inflated here.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    FFollowing = false;
    FReply = FManager->get(request);
    FReply->setReadBufferSize(ReadBufferSize);
    connect(FReply, &QNetworkReply::metaDataChanged, this, &HTTPCT::Headers);
    connect(FReply, &QNetworkReply::readyRead, this, &HTTPCT::Pump);
    connect(FReply, &QNetworkReply::finished, this, &HTTPCT::ReplyFinished);
}

void HTTPCT::Headers()
{
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (IsRedirect(status) && FRedirects < MaxRedirects) {
        const QByteArray location = FReply->rawHeader("Location");
        const QUrl target = FReply->url().resolved(RequestUrl(location));
        if (!location.isEmpty() && Fetchable(target)) {
            // The reply is left to end its own signal first; its body is not the document.
            FFollowing = true;
            FRedirectTarget = target;
            QMetaObject::invokeMethod(this, &HTTPCT::Follow, Qt::QueuedConnection);
            return;
        }
    }
    if (FHeaders)
        return;
    FHeaders = true;
    FExpected = ExpectedLength(FReply);
    FDecoder = std::make_unique<ContentDecoder>(FReply->rawHeader("Content-Encoding"));
    // A file that cannot be created leaves the transfer as it is: it still reports its data.
    FDocOutput.OpenOutput();
}

void HTTPCT::Follow()
{
    if (!FReply || !FFollowing)
        return;
    ++FRedirects;
    DropReply();
    Start(FRedirectTarget);
}

bool HTTPCT::Begin()
{
    if (FBegun)
        return true;
    FBegun = true;
    return Report(IDocOutput::icDocBegin);
}

void HTTPCT::Pump()
{
    if (!FReply)
        return;
    if (FFollowing) {
        FReply->readAll();
        return;
    }
    if (!Begin())
        return;
    const int serial = FSerial;
    const bool decoding = FDecoder && FDecoder->Needed();
    qint64 step = 0;
    while (step < StepSize) {
        QByteArray data;
        if (decoding && FDecoder->Pending())
            data = FDecoder->Next(ChunkSize);
        if (data.isEmpty()) {
            const QByteArray body = FReply->read(ChunkSize);
            if (body.isEmpty())
                break;
            FBodyBytes += body.size();
            step += body.size();
            if (decoding) {
                FDecoder->Feed(body);
                continue;
            }
            data = body;
        }
        FBytes += data.size();
        step += data.size();
        // A file that cannot take the data is given up; the transfer goes on.
        FDocOutput.Write(data);
        if (!Report(IDocOutput::icDocData, data))
            return;
    }
    if (serial != FSerial)
        return;
    if (step >= StepSize)
        QueuePump();
    else if (FReplyDone)
        Finish();
}

void HTTPCT::QueuePump()
{
    if (FPumpQueued)
        return;
    FPumpQueued = true;
    const int serial = FSerial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial != FSerial)
                return;
            FPumpQueued = false;
            Pump();
        },
        Qt::QueuedConnection);
}

void HTTPCT::ReplyFinished()
{
    if (FFollowing) {
        Follow();
        return;
    }
    FReplyDone = true;
    Pump();
}

bool HTTPCT::Complete() const
{
    if (!FReply || !FHeaders || IsTransportError(FReply->error()))
        return false;
    if (FExpected >= 0 && FBodyBytes < FExpected)
        return false;
    return !FDecoder || FDecoder->Complete();
}

void HTTPCT::Finish()
{
    if (!Begin())
        return;
    const bool complete = Complete();
    // The file takes its name only for a whole body; dropping it otherwise removes it.
    if (complete)
        FDocOutput.Commit();
    // The control is idle and the file in place before the end is reported, so the handler of
    // the end may start the next transfer.
    Drop();
    Report(IDocOutput::icDocEnd, {}, !complete);
}

bool HTTPCT::Report(int state, const QByteArray& data, bool incomplete)
{
    const int serial = FSerial;
    if (FActive)
        FState = state;
    FDocOutput.SetReport(state, FBytes, data, incomplete);
    update();
    if (FEvents)
        FEvents->DocOutputEvent(&FDocOutput);
    if (serial == FSerial)
        FDocOutput.ClearData();
    return serial == FSerial && FActive;
}

void HTTPCT::DropReply()
{
    if (!FReply)
        return;
    QNetworkReply* reply = FReply;
    FReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void HTTPCT::Drop()
{
    DropReply();
    FDocOutput.Discard();
    FDecoder.reset();
    FFollowing = false;
    FPumpQueued = false;
    FActive = false;
    ++FSerial;
}

void HTTPCT::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(3, 1, -3, -1);
    const int half = area.height() / 2;
    const QString state = FActive ? QStringLiteral("%1: %2 B").arg(FState).arg(FBytes) : QStringLiteral("idle");
    painter.drawText(QRect(area.left(), area.top(), area.width(), half), Qt::AlignLeft | Qt::AlignVCenter,
                     FDisplayName);
    painter.drawText(QRect(area.left(), area.top() + half, area.width(), area.height() - half),
                     Qt::AlignLeft | Qt::AlignVCenter, state);
}
