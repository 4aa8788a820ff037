#pragma once
// A real forwarding HTTP proxy for the tests: tinyproxy in the foreground with a configuration
// of its own in a temporary directory, on a free loopback port, allowing 127.0.0.1 and adding a
// Via header to what it forwards. It is stopped when the fixture is destroyed.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ProxyFixture {
public:
    // The name the proxy puts in the Via headers it adds.
    static constexpr const char* ViaName = "kelvra-test-proxy";

    ProxyFixture();
    ~ProxyFixture();
    ProxyFixture(const ProxyFixture&) = delete;
    ProxyFixture& operator=(const ProxyFixture&) = delete;

    // Starts the proxy and waits until it accepts connections; false with errorString() if not.
    bool start();
    void stop();
    bool isRunning() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return FPort; }
    // The proxy's log so far: a forwarded request shows as "Request (...): GET <url> HTTP/1.1".
    QByteArray log() const;
    QString errorString() const { return FError; }

private:
    bool Launch();

    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
    QString FError;
};
