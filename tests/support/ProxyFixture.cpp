/*
 * Runs an external forwarding proxy found on the PATH or in /usr/bin or /usr/sbin. start retries
 * Launch, which writes a configuration for a probed free port into the temporary directory, starts
 * the process and polls until its log shows the main loop and a connection succeeds. The log file
 * serves both as the readiness signal and as what log() returns; stop terminates, then kills.
 */
#include "ProxyFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

QString Program()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(QStringLiteral("tinyproxy"),
                                          {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
}

// A port nobody listens on right now; the proxy takes it a moment later.
quint16 FreePort()
{
    // The probe server closes when it goes out of scope, releasing the port for the proxy.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

ProxyFixture::ProxyFixture() = default;

ProxyFixture::~ProxyFixture()
{
    stop();
}

bool ProxyFixture::start()
{
    if (isRunning())
        return true;
    if (!FDir.isValid()) {
        FError = QStringLiteral("no temporary directory: %1").arg(FDir.errorString());
        return false;
    }
    // Another process may take the probed port first: try a few.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (Launch())
            return true;
    // FError then holds the last attempt's reason.
    return false;
}

bool ProxyFixture::Launch()
{
    const QString program = Program();
    if (program.isEmpty()) {
        FError = QStringLiteral("tinyproxy is not installed (scripts/install-deps installs it)");
        return false;
    }
    FPort = FreePort();
    const QString logFile = FDir.filePath(QStringLiteral("tinyproxy.log"));
    const QString configFile = FDir.filePath(QStringLiteral("tinyproxy.conf"));
    // No User or Group: started by root it stays root and warns, started by anyone else it does
    // not try to change them. Either way it can write the log in our own directory.
    const QByteArray config = "Port " + QByteArray::number(FPort) + "\n"
        "Listen 127.0.0.1\n"
        "Timeout 60\n"
        "MaxClients 50\n"
        "LogFile \"" + logFile.toUtf8() + "\"\n"
        "LogLevel Info\n"
        "Allow 127.0.0.1\n"
        "ViaProxyName \"" + ViaName + "\"\n";
    QFile file(configFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config) != config.size()) {
        FError = QStringLiteral("cannot write %1").arg(configFile);
        return false;
    }
    file.close();
    // Removing the old log keeps a previous attempt's "Starting main loop" from passing for this
    // start.
    QFile::remove(logFile);

    FProcess.setProgram(program);
    FProcess.setArguments({QStringLiteral("-d"), QStringLiteral("-c"), configFile});
    // Merged channels let readAll report both outputs if the process ends early.
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start();
    if (!FProcess.waitForStarted(10000)) {
        FError = QStringLiteral("tinyproxy did not start: %1").arg(FProcess.errorString());
        return false;
    }
    // Polls every 20 ms for up to 15 s: an ended process fails with its output and log; once the
    // log shows the main loop, a 1 s connection probe must succeed.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (FProcess.state() != QProcess::Running) {
            FError = QStringLiteral("tinyproxy ended: %1 %2")
                         .arg(QString::fromLocal8Bit(FProcess.readAll()), QString::fromLocal8Bit(log()));
            return false;
        }
        if (log().contains("Starting main loop")) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, FPort);
            if (probe.waitForConnected(1000))
                return true;
        }
        QThread::msleep(20);
    }
    FError = QStringLiteral("tinyproxy does not listen on port %1").arg(FPort);
    // A process that never listens is stopped before the next attempt.
    stop();
    return false;
}

void ProxyFixture::stop()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first and kills it only after 5 s without an end.
    FProcess.terminate();
    if (!FProcess.waitForFinished(5000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

bool ProxyFixture::isRunning() const
{
    return FProcess.state() == QProcess::Running;
}

QByteArray ProxyFixture::log() const
{
    // Reads the file afresh each call; an absent log gives empty bytes.
    QFile file(FDir.filePath(QStringLiteral("tinyproxy.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
