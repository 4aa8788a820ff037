#pragma once
// The output-document object of the HTTP client control: the report of the event being raised
// and the output file of the running transfer. The body is written, as it arrives, into a
// temporary file beside the output file, which takes the name only when the transfer commits
// it; a transfer that ends otherwise removes it and leaves the name as it was.
#include "IHTTPCT.h"
#include "Nmocod.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

class NMOCOD_EXPORT DocOutput final : public IDocOutput {
public:
    DocOutput();
    ~DocOutput();
    DocOutput(const DocOutput&) = delete;
    DocOutput& operator=(const DocOutput&) = delete;

    void SetFileName(const QString& fileName) override;
    QString FileName() const override;
    int State() const override;
    qint64 TotalBytes() const override;
    int BytesTransferred() const override;
    bool Incomplete() const override;
    QByteArray GetData() const override;

    // The control's side. A transfer that starts takes the file name (the next request needs
    // a name of its own).
    void BeginTransfer();
    // The response has come: the output file of the transfer is created when it has a name. A
    // file that cannot be created leaves the transfer without one.
    void OpenOutput();
    // Writes data into the output file; a file that cannot take them is given up.
    void Write(const QByteArray& data);
    // The whole body has come: the output file takes its name.
    void Commit();
    // The transfer ends without its file: the temporary file is removed.
    void Discard();

    // The report to raise next. Incomplete stays false but on an end.
    void SetReport(int state, qint64 totalBytes, const QByteArray& data, bool incomplete = false);
    // The report has been handled: its data go.
    void ClearData();

private:
    QString FFileName;
    QString FTransferFile; // the output file of the running transfer, until it is created
    std::unique_ptr<QSaveFile> FFile;
    int FState = 0;
    qint64 FTotalBytes = 0;
    bool FIncomplete = false;
    QByteArray FData;
};
