#pragma once
// The plain sockets of the benchmarks' own HTTP servers, which serve from a child process or a
// thread of their own with blocking calls, so that the event loop under test is not theirs.
#include <cstddef>
#include <string>

#include <sys/types.h>

// A socket listening on 127.0.0.1 at a port of the system's choice, which goes into port; -1
// when there is none.
int ListenOnLoopback(int& port);

// Sends all the bytes; false when the peer has gone.
bool SendAll(int fd, const char* data, size_t size);

// Reads the request's head (up to and with the blank line) into request; false when the peer
// closed before it was whole.
bool ReadRequestHead(int fd, std::string& request);

// Ends the response: no more bytes from this side, what the peer still sends is read away, and
// the socket is closed once the peer has closed too.
void CloseAfterResponse(int fd);

// Starts a server in a child process that answers every connection on a loopback port of its
// own with serve (on a thread of its own, which closes the socket); returns the child's id, -1
// when no port could be had, and the port in port.
pid_t ServeFromChild(void (*serve)(int fd), int& port);

// Ends the server that ServeFromChild started and waits for its child to be gone.
void StopChildServer(pid_t server);
