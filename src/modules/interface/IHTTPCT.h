#pragma once
// The HTTP client control (class "HTTPCT.HTTP" of the module "httpct.so"): one transfer at a
// time; GetDoc returns at once and the transfer reports through the container's sink: state 1
// (begin) first, 3 for each chunk of the body (any body, an error page too), 5 (end) once.
// Header only (see INMOleControl.h).
#include "INMOleControl.h"

#include <QByteArray>

inline constexpr char HttpControlClass[] = "HTTPCT.HTTP";
inline constexpr char HttpControlModule[] = "httpct.so";
inline constexpr char IHTTPCTName[] = "IHTTPCT";

// The output-document object: where the next document is written, and the report of the event
// being raised.
class IDocOutput {
public:
    enum { icDocBegin = 1, icDocData = 3, icDocEnd = 5 };

    // The output file of the next request: the document is written into it, and only a whole
    // body takes the name. The name serves one request; a request without one writes no file.
    virtual void SetFileName(const QString& fileName) = 0;
    virtual QString FileName() const = 0;

    virtual int State() const = 0;
    // The bytes of the document reported so far; BytesTransferred is the same count held at
    // 2147483647 once it passes it.
    virtual qint64 TotalBytes() const = 0;
    virtual int BytesTransferred() const = 0;
    // On the end report: the transfer did not bring a whole response (the data are not the
    // document and no output file was written). False on every other report.
    virtual bool Incomplete() const = 0;
    // The chunk of a state-3 report.
    virtual QByteArray GetData() const = 0;

protected:
    ~IDocOutput() = default;
};

// The container's side of the control's events, called on the user-interface thread.
class IHTTPCTEvents {
public:
    virtual void DocOutputEvent(IDocOutput* docOutput) = 0;

protected:
    ~IHTTPCTEvents() = default;
};

class IHTTPCT : public INMOleControl {
public:
    // Memory stays flat whatever the size of a body: the reply buffers at most ReadBufferSize
    // bytes, a chunk holds at most ChunkSize bytes, and one event hands on at most StepSize bytes.
    static constexpr qint64 ReadBufferSize = 256 * 1024;
    static constexpr qint64 ChunkSize = 64 * 1024;
    static constexpr qint64 StepSize = 1024 * 1024;

    // Where the reports go; null for nowhere.
    virtual void SetEvents(IHTTPCTEvents* events) = 0;
    // Starts the transfer of the document at url (the URL's bytes); returns at once.
    virtual void GetDoc(const QByteArray& url) = 0;
    // Ends the running transfer: nothing more is reported and the control is idle at once.
    virtual void Cancel() = 0;
    // True from GetDoc until the end is reported (the end's handler finds the control idle).
    virtual bool Busy() const = 0;
    // 0 when no transfer runs, else the state of the last report.
    virtual int State() const = 0;
    // The URL of the latest request, from the moment it was made.
    virtual QByteArray URL() const = 0;
    virtual IDocOutput* DocOutput() = 0;
    // Later requests go through host:port while use is on (an empty host: directly).
    virtual void SetProxy(bool use, const QString& host, int port) = 0;
};
