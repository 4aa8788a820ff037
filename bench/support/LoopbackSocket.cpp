/*
 * Blocking socket helpers for loopback test servers. ListenOnLoopback binds a port of the system's
 * choice, ServeFromChild forks a process that accepts forever and gives each connection to serve
 * on a detached thread, and StopChildServer ends that process with SIGTERM and reaps it. SendAll,
 * ReadRequestHead and CloseAfterResponse are what a serve function uses on one connection.
 */
#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

int ListenOnLoopback(int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Zero-initialized, so sin_port is 0 and the system picks the port that getsockname reads back
    // below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0
        || ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE ending the
        // process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool ReadRequestHead(int fd, std::string& request)
{
    char buffer[4096];
    // The whole text read so far is searched each time, so a blank line split across two reads is
    // still found; bytes after it stay in request.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        request.append(buffer, size_t(got));
    }
    return true;
}

void CloseAfterResponse(int fd)
{
    char buffer[4096];
    ::shutdown(fd, SHUT_WR);
    // Reads until the peer closes (recv returns 0) or an error.
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(fd);
}

pid_t ServeFromChild(void (*serve)(int fd), int& port)
{
    const int listener = ListenOnLoopback(port);
    if (listener < 0)
        return -1;
    const pid_t child = ::fork();
    // The child never leaves this loop; only a signal ends it.
    if (child == 0) {
        for (;;) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0)
                std::thread(serve, fd).detach();
        }
    }
    ::close(listener);
    return child;
}

void StopChildServer(pid_t server)
{
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
}
