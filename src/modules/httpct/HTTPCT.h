#pragma once
// The HTTP client control of the module: one transfer at a time over a QNetworkAccessManager of
// its own, reported through its output-document object (see IHTTPCT.h). Its window is a small
// frame that shows the container's name for it and the live state of its transfer.
//
// Memory stays flat whatever the size of a body: the output file is written as the data arrive,
// and one event hands on at most StepSize bytes before it lets the event loop run again. The
// control asks for the body as it is ("Accept-Encoding: identity"); a server that compresses it
// all the same ("gzip", "deflate") has it inflated here, so the chunks are always the document.
// A body with neither a length nor chunks ends where the connection ends, so one cut short
// reads as whole.
#include "DocOutput.h"
#include "IHTTPCT.h"

#include <QFrame>
#include <QUrl>
#include <memory>

class ContentDecoder;
class QNetworkAccessManager;
class QNetworkReply;

class HTTPCT final : public QFrame, public IHTTPCT {
    Q_OBJECT
public:
    explicit HTTPCT(QWidget* parent);
    ~HTTPCT() override;

    void* QueryInterface(const char* interfaceName) override;
    QWidget* Window() override { return this; }
    void SetDisplayName(const QString& name) override;

    void SetEvents(IHTTPCTEvents* events) override { FEvents = events; }
    void GetDoc(const QByteArray& url) override;
    void Cancel() override;
    bool Busy() const override;
    int State() const override;
    QByteArray URL() const override { return FUrl; }
    IDocOutput* DocOutput() override { return &FDocOutput; }
    void SetProxy(bool use, const QString& host, int port) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Raises one report; false when its handler cancelled or replaced the transfer.
    bool Report(int state, const QByteArray& data = {}, bool incomplete = false);
    bool Begin();
    void Start(QUrl url);
    void Headers();
    void Follow();
    // Hands on what the reply holds, at most StepSize bytes in one event; ends the transfer
    // once the reply has finished and everything is handed on.
    void Pump();
    void QueuePump();
    void ReplyFinished();
    // Whether the transfer brought a whole response.
    bool Complete() const;
    void Finish();
    void DropReply();
    // Ends the running transfer without a report.
    void Drop();

    IHTTPCTEvents* FEvents = nullptr;
    QNetworkAccessManager* FManager;
    QNetworkReply* FReply = nullptr;
    std::unique_ptr<ContentDecoder> FDecoder;
    ::DocOutput FDocOutput;
    QString FDisplayName;
    QByteArray FUrl;
    int FState = 0;
    qint64 FBytes = 0;      // bytes of the document reported
    qint64 FBodyBytes = 0;  // bytes of the body received, as sent
    qint64 FExpected = -1;  // the body's Content-Length; -1 when it has none
    int FRedirects = 0;
    bool FActive = false;
    bool FBegun = false;
    bool FFollowing = false;
    bool FHeaders = false;      // the final response's headers have come
    bool FReplyDone = false;    // the reply has finished
    bool FPumpQueued = false;
    // Counts transfers, so that a report queued for an ended one is dropped.
    int FSerial = 0;
    QUrl FRedirectTarget;
};
