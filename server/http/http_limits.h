#pragma once
// How long and how much a connection may take, so slow or many clients cannot hold the
// server's threads.

#include <cstddef>

constexpr int READ_TIMEOUT_SECONDS = 5;      // one read of a request waits this long
constexpr int WRITE_TIMEOUT_SECONDS = 5;     // one write of an answer
constexpr int KEEP_ALIVE_SECONDS = 5;        // an idle connection is closed after this
constexpr size_t KEEP_ALIVE_REQUESTS = 100;  // then the connection is closed
// A connection that has not finished reading a request this long after it opened or
// after its last request is cut, however slowly it keeps sending.
constexpr int REQUEST_DEADLINE_SECONDS = 30;
// Connections open at once (answered or waiting for a thread); the newest past it are cut.
constexpr size_t MAX_CONNECTIONS = 512;
