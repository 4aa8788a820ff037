#pragma once
// The HTTP client control: one transfer at a time over a QNetworkAccessManager of its own.
// GetDoc returns at once; the transfer reports through OnDocOutput: state 1 (begin) first, 3 for
// each chunk of the body (any body, an error page too), 5 (end) once. The control is a small
// widget that shows its name and the live state of its transfer.
#include <QByteArray>
#include <QFrame>
#include <QString>
#include <QUrl>
#include <functional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// The output-document object: where a document is written, and the report of one event.
class TDocOutput {
public:
    enum { icDocBegin = 1, icDocData = 3, icDocEnd = 5 };

    // Output file for the next request: the body is written into it as it arrives and the file
    // is complete and closed before the end report. The name is used by one request only; a
    // request made without setting it writes no file.
    QString FileName;
    // Kept for the callers that set it; it changes nothing.
    int Further = 0;

    // The report of the event being raised.
    int State = 0;
    int BytesTransferred = 0;
    QByteArray Data;
    // The chunk of a state-3 event.
    QByteArray GetData() const { return Data; }
};

// The proxy object: later requests go through host:port while Use is on.
struct TProxySettings {
    bool Use = false;
    QString Host;
    int Port = 0;
};

class THTTP : public QFrame {
    Q_OBJECT
public:
    explicit THTTP(QWidget* parent = nullptr);
    ~THTTP() override;

    QSize sizeHint() const override;

    // Starts the transfer of the document at url (the URL's bytes, CP932 as typed or as cut
    // from a page). Returns at once.
    void GetDoc(const QByteArray& url);
    // Ends the running transfer: it reports nothing more and the control is idle at once.
    void Cancel();
    // True while a transfer runs: from GetDoc until its end is reported (the handler of the end
    // already finds the control idle, so it may start the next transfer).
    bool Busy() const;
    // 0 when no transfer runs, else the state of the last report.
    int State() const;
    // The URL of the latest request, from the moment it was made.
    QByteArray URL() const { return FUrl; }

    TDocOutput* DocOutput() { return &FDocOutput; }

    // The proxy switch, host and port, set in this order.
    void SetProxyUse(bool use);
    void SetProxyHost(const QString& host);
    void SetProxyPort(int port);
    const TProxySettings& Proxy() const { return FProxy; }

    // Raised for every report, inside the exception guard.
    std::function<void(QObject* Sender, TDocOutput* DocOutput)> OnDocOutput;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Raises one report; false when its handler cancelled or replaced the transfer.
    bool Report(int state, const QByteArray& data = {});
    bool Begin();
    void Start(QUrl url);
    void Headers();
    void Follow();
    void ReadChunk();
    void Finish();
    void ApplyProxy();
    void DropReply();
    // Ends the running transfer without a report.
    void Drop();

    QNetworkAccessManager* FManager;
    QNetworkReply* FReply = nullptr;
    QFile* FFile = nullptr;
    TDocOutput FDocOutput;
    TProxySettings FProxy;
    QByteArray FUrl;
    int FState = 0;
    int FBytes = 0;
    int FRedirects = 0;
    bool FActive = false;
    bool FBegun = false;
    bool FFollowing = false;
    // Counts transfers, so that a report queued for an ended one is dropped.
    int FSerial = 0;
    QUrl FRedirectTarget;
    // The output file of the running transfer, created when its response arrives.
    QString FFileName;
};
