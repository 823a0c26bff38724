#pragma once
// tovekin-server processes for the tests: a `serve` started on a free loopback port and
// waited for until it answers, a `worker` started and left to run, either stopped with a
// signal (SIGTERM to stop cleanly, SIGKILL to lose it) and its exit status collected.

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ProcessOutput;  // the standard output, read by a thread of its own

struct ServiceProcess {
    pid_t pid = -1;
    std::string url;  // "http://127.0.0.1:PORT", once a server said it is listening
    int port = 0;
    std::shared_ptr<ProcessOutput> output;

    ServiceProcess() = default;
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ServiceProcess(ServiceProcess&& other) noexcept;  // the other no longer owns it
    ServiceProcess& operator=(ServiceProcess&& other) noexcept;
    ~ServiceProcess();  // kills it when it still runs
};

// `serve` on 127.0.0.1, port 0 (a free one), with the given database and data folder.
std::vector<std::string> serve_arguments(std::string_view database_url, std::string_view data_dir,
                                         int workers);
// `worker` on the given database.
std::vector<std::string> worker_arguments(std::string_view database_url);

// Starts `program arguments...` and waits until it prints "listening on http://HOST:PORT"
// on its standard output; fails with what went wrong (it ended first, or said nothing in
// time, when it is killed). Its standard error is the test's.
std::expected<ServiceProcess, std::string> start_server(
    const std::string& program, const std::vector<std::string>& arguments,
    std::chrono::milliseconds patience = std::chrono::seconds(30));

// Starts `program arguments...` without waiting for anything.
std::expected<ServiceProcess, std::string> start_process(const std::string& program,
                                                         const std::vector<std::string>& arguments);

// Waits until a started server says it is listening, as start_server does: several
// servers may be started first and then waited for, so they start at the same moment.
std::expected<ServiceProcess, std::string> await_listening(
    ServiceProcess process, std::chrono::milliseconds patience = std::chrono::seconds(30));

// Sends `signal` and waits for the process to end, killing it when it takes longer than
// `patience`. Its exit status, or 128 + the signal that ended it.
int stop_process(ServiceProcess& process, int signal,
                 std::chrono::milliseconds patience = std::chrono::seconds(30));

// What it printed on its standard output so far.
std::string process_output(const ServiceProcess& process);
