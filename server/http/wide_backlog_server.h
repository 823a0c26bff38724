#pragma once
// cpp-httplib's server listens with a backlog of 5, so a burst of new connections waits
// on SYN retries (a second each); once bound, its socket is given the system's largest.

#include <httplib.h>
#include <sys/socket.h>

struct WideBacklogServer : httplib::Server {
    void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }
};
