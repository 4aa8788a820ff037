/*
 * Holds the name for the next request's output file and the report currently being raised. For
 * each transfer, BeginTransfer moves the name to the transfer, OpenOutput creates a QSaveFile from
 * it, Write fills it, and Commit or Discard ends it.
 */
#include "DocOutput.h"

#include <QSaveFile>

#include <climits>

DocOutput::DocOutput() = default;

DocOutput::~DocOutput() = default;

void DocOutput::SetFileName(const QString& fileName)
{
    FFileName = fileName;
}

QString DocOutput::FileName() const
{
    return FFileName;
}

int DocOutput::State() const
{
    return FState;
}

qint64 DocOutput::TotalBytes() const
{
    return FTotalBytes;
}

int DocOutput::BytesTransferred() const
{
    // Capped rather than wrapped: a body of 3 GB reports 2147483647.
    return int(qMin<qint64>(FTotalBytes, INT_MAX));
}

bool DocOutput::Incomplete() const
{
    return FIncomplete;
}

QByteArray DocOutput::GetData() const
{
    return FData;
}

void DocOutput::BeginTransfer()
{
    // A file a previous transfer left open is dropped uncommitted first, so its data never take
    // the name.
    Discard();
    FTransferFile = FFileName;
    FFileName.clear();
}

void DocOutput::OpenOutput()
{
    if (FTransferFile.isEmpty())
        return;
    auto file = std::make_unique<QSaveFile>(FTransferFile);
    FTransferFile.clear();
    if (file->open(QIODevice::WriteOnly))
        FFile = std::move(file);
}

void DocOutput::Write(const QByteArray& data)
{
    // After a short write the file is dropped uncommitted, so Commit finds none.
    if (FFile && FFile->write(data) != data.size())
        FFile.reset();
}

void DocOutput::Commit()
{
    if (FFile)
        FFile->commit();
    FFile.reset();
}

void DocOutput::Discard()
{
    FFile.reset();
    FTransferFile.clear();
}

void DocOutput::SetReport(int state, qint64 totalBytes, const QByteArray& data, bool incomplete)
{
    FState = state;
    FTotalBytes = totalBytes;
    FData = data;
    FIncomplete = incomplete;
}

void DocOutput::ClearData()
{
    FData.clear();
}
