#pragma once
// The HTTP client control as the program holds it: the container of the control of class
// "HTTPCT.HTTP", made from the module httpct.so (IHTTPCT.h, TOleControl.h). One transfer at a
// time: GetDoc returns at once; the transfer reports through OnDocOutput: state 1 (begin) first,
// 3 for each chunk of the body (any body, an error page too), 5 (end) once. The control is a
// small window that shows its name and the live state of its transfer.
//
// Memory stays flat whatever the size of a body: the reply buffers at most ReadBufferSize
// bytes, a chunk holds at most ChunkSize bytes, the output file is written as the data arrive,
// and one event hands on at most StepSize bytes before it lets the event loop run again. The
// control asks for the body as it is ("Accept-Encoding: identity"); a server that compresses it
// all the same ("gzip", "deflate") has it inflated, so the chunks are always the document.
#include "IHTTPCT.h"
#include "TOleControl.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The output-document object: where a document is written, and the report of one event.
class TDocOutput {
public:
    enum { icDocBegin = IDocOutput::icDocBegin, icDocData = IDocOutput::icDocData, icDocEnd = IDocOutput::icDocEnd };

    // Output file for the next request. The body is written, as it arrives, into a temporary
    // file beside it, which takes the name only when the body has come whole, before the end
    // report; a transfer cut short or cancelled removes it and leaves the name as it was. The
    // name is used by one request only; a request made without setting it writes no file.
    QString FileName;
    // Kept for the callers that set it; it changes nothing.
    int Further = 0;

    // The report of the event being raised.
    int State = 0;
    // The bytes of the document reported so far: TotalBytes counts them all; BytesTransferred
    // is the same count as a 32-bit number, held at 2147483647 once the count passes it.
    int BytesTransferred = 0;
    qint64 TotalBytes = 0;
    // Set on the end report (state 5) of a transfer that did not bring a whole response: no
    // connection or no response at all, a body shorter than its Content-Length, a connection
    // reset or closed before a chunked body's end, a compressed body that does not inflate to
    // its end or that is in an encoding the control cannot undo. The data reported are then not
    // the document, and no output file was written (the name keeps what it had). A body with
    // neither a length nor chunks ends where the connection ends, so one cut short reads as
    // whole. False on every other report.
    bool Incomplete = false;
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

class THTTP : public TOleControl, private IHTTPCTEvents {
    Q_OBJECT
public:
    static constexpr qint64 ReadBufferSize = IHTTPCT::ReadBufferSize;
    static constexpr qint64 ChunkSize = IHTTPCT::ChunkSize;
    static constexpr qint64 StepSize = IHTTPCT::StepSize;

    // Makes the control; EOleError when its module cannot be found or opened.
    explicit THTTP(QWidget* parent = nullptr);
    ~THTTP() override;

    // Starts the transfer of the document at url (the URL's bytes, CP932 as typed or as cut
    // from a page). Returns at once.
    void GetDoc(const QByteArray& url);
    // Ends the running transfer: it reports nothing more, the control is idle at once, and the
    // output file of the transfer is not written.
    void Cancel();
    // True while a transfer runs: from GetDoc until its end is reported (the handler of the end
    // already finds the control idle, so it may start the next transfer).
    bool Busy() const;
    // 0 when no transfer runs, else the state of the last report.
    int State() const;
    // The URL of the latest request, from the moment it was made.
    QByteArray URL() const;

    TDocOutput* DocOutput() { return &FDocOutput; }

    // The proxy switch, host and port, set in this order.
    void SetProxyUse(bool use);
    void SetProxyHost(const QString& host);
    void SetProxyPort(int port);
    const TProxySettings& Proxy() const { return FProxy; }

    // Raised for every report, inside the exception guard.
    std::function<void(QObject* Sender, TDocOutput* DocOutput)> OnDocOutput;

private:
    void DocOutputEvent(IDocOutput* docOutput) override;
    void ApplyProxy();

    IHTTPCT* FControl;
    TDocOutput FDocOutput;
    TProxySettings FProxy;
};
