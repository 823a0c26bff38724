#pragma once
// Cuts connections that are slow to send a request: a client sending one byte a second
// passes every read timeout, so the watchdog looks at the server's accepted sockets once
// a second and shuts down those that have not completed a request within the deadline.
// It also bounds the connections: past MAX_CONNECTIONS, the newest are shut down, so
// connections waiting for a thread cannot use up the process's files.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "http/http_limits.h"

struct ConnectionWatchdog {
    int listen_port = 0;
    std::chrono::seconds request_deadline{REQUEST_DEADLINE_SECONDS};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Keyed by the peer's address and port: when the connection was first seen and when
    // it last completed reading a request.
    struct Seen {
        std::chrono::steady_clock::time_point since;   // opened, or its last request read
        std::chrono::steady_clock::time_point opened;  // first seen
        int fd = -1;
    };
    std::map<std::string, Seen> connections;
    std::thread thread;
};

void start_watchdog(ConnectionWatchdog& watchdog, int listen_port);
// Called once a request has been read whole.
void note_request_read(ConnectionWatchdog& watchdog, const std::string& peer_address,
                       int peer_port);
void stop_watchdog(ConnectionWatchdog& watchdog);
