/*
 * Wraps the HTTP control. Calls pass straight to its IHTTPCT interface, and each report the
 * control makes is copied into FDocOutput and handed to OnDocOutput. The proxy fields are kept
 * here, and the whole setting is sent to the control again on every change.
 */
#include "THTTP.h"

#include "Guard.h"

THTTP::THTTP(QWidget* parent)
    : TOleControl(HttpControlClass, HttpControlModule, parent)
    , FControl(static_cast<IHTTPCT*>(Interface(IHTTPCTName)))
{
    FControl->SetEvents(this);
}

THTTP::~THTTP()
{
    // The control goes with the container, and reports nothing more on its way.
    FControl->SetEvents(nullptr);
}

void THTTP::GetDoc(const QByteArray& url)
{
    // The file name serves this request only.
    FControl->DocOutput()->SetFileName(FDocOutput.FileName);
    // Cleared once handed on, so the next GetDoc writes no file unless the name is set again.
    FDocOutput.FileName.clear();
    FControl->GetDoc(url);
}

void THTTP::Cancel()
{
    FControl->Cancel();
}

bool THTTP::Busy() const
{
    return FControl->Busy();
}

int THTTP::State() const
{
    return FControl->State();
}

QByteArray THTTP::URL() const
{
    return FControl->URL();
}

void THTTP::SetProxyUse(bool use)
{
    FProxy.Use = use;
    ApplyProxy();
}

void THTTP::SetProxyHost(const QString& host)
{
    FProxy.Host = host;
    ApplyProxy();
}

void THTTP::SetProxyPort(int port)
{
    FProxy.Port = port;
    ApplyProxy();
}

void THTTP::ApplyProxy()
{
    FControl->SetProxy(FProxy.Use, FProxy.Host, FProxy.Port);
}

void THTTP::DocOutputEvent(IDocOutput* docOutput)
{
    FDocOutput.State = docOutput->State();
    FDocOutput.BytesTransferred = docOutput->BytesTransferred();
    FDocOutput.TotalBytes = docOutput->TotalBytes();
    FDocOutput.Incomplete = docOutput->Incomplete();
    FDocOutput.Data = docOutput->GetData();
    Guarded([&] {
        if (OnDocOutput)
            OnDocOutput(this, &FDocOutput);
    });
    // The chunk is dropped after the handler, so FDocOutput holds at most one chunk, and only
    // while its event is raised.
    FDocOutput.Data.clear();
}
