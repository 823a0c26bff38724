/*
 * Starts child programs, collects their standard output through a pipe and ends them with signals.
 * start_server joins start_process, which forks and starts a reader thread, with await_listening,
 * which sleeps until that thread has gathered the listening line or the output ended. The two
 * threads share ProcessOutput: text and ended are touched under its mutex, and changed announces
 * each update. A positive pid means this object still has a child to kill and collect;
 * stop_process resets it to -1. The output outlives the child, so it can still be read after a
 * stop.
 */
#include "service_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using Clock = std::chrono::steady_clock;

struct ProcessOutput {
    int fd = -1;
    std::mutex mutex;
    std::condition_variable changed;
    std::string text;
    bool ended = false;  // the process, and all it started, closed their end
    std::atomic<bool> stop = false;
    std::thread reader;

    // The order matters: the reader uses fd until it is joined, and a descriptor closed earlier
    // could be reused by another file that the reader would then drain.
    ~ProcessOutput() {
        stop = true;
        if (reader.joinable()) reader.join();
        if (fd >= 0) close(fd);
    }
};

namespace {

// Reads until the other end closes or the owner stops it; it looks at `stop` between
// short waits, so a process's children holding the pipe open never keep it.
void read_output(ProcessOutput& output) {
    // Also bounds how long the destructor waits for an idle reader to notice `stop`.
    constexpr int LOOK_MS = 50;
    char buffer[4096];
    while (!output.stop) {
        pollfd ready = {.fd = output.fd, .events = POLLIN, .revents = 0};
        // Covers both a timeout and an interrupted poll; either way `stop` is looked at again.
        if (poll(&ready, 1, LOOK_MS) <= 0) continue;
        const ssize_t n = read(output.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Taken only after the read, so process_output is never held up while the child is silent.
        std::lock_guard lock(output.mutex);
        // Zero is the end of the output; a read error is treated as the end too, or waiters would
        // sit out their whole patience.
        if (n <= 0) {
            output.ended = true;
            output.changed.notify_all();
            return;
        }
        output.text.append(buffer, size_t(n));
        output.changed.notify_all();
    }
}

// The port of "listening on http://HOST:PORT\n" in `text`, once the whole line is there.
std::optional<std::pair<std::string, int>> listening_line(const std::string& text) {
    constexpr std::string_view MARK = "listening on ";
    const size_t start = text.find(MARK);
    if (start == std::string::npos) return std::nullopt;
    const size_t end = text.find('\n', start);
    // Without its newline the line may be cut inside the port: "...:5" could still become 555.
    if (end == std::string::npos) return std::nullopt;
    std::string url = text.substr(start + MARK.size(), end - start - MARK.size());
    const size_t colon = url.rfind(':');
    if (colon == std::string::npos) return std::pair{url, 0};
    return std::pair{url, std::atoi(url.c_str() + colon + 1)};
}

// Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 137. An ordinary exit
// with 137 looks the same.
int exit_status_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

// Setting the source's pid to -1 is what hands over ownership: its destructor then finds nothing
// to kill.
ServiceProcess::ServiceProcess(ServiceProcess&& other) noexcept
    : pid(std::exchange(other.pid, -1)),
      url(std::move(other.url)),
      port(other.port),
      output(std::move(other.output)) {}

ServiceProcess& ServiceProcess::operator=(ServiceProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far must be ended before its pid is overwritten; after that nothing
        // could stop or collect it.
        if (pid > 0) (void)stop_process(*this, SIGKILL);
        pid = std::exchange(other.pid, -1);
        url = std::move(other.url);
        port = other.port;
        output = std::move(other.output);
    }
    return *this;
}

ServiceProcess::~ServiceProcess() {
    if (pid > 0) (void)stop_process(*this, SIGKILL);
}

std::vector<std::string> serve_arguments(std::string_view database_url, std::string_view data_dir,
                                         int workers) {
    return {"serve",
            "--listen",
            "127.0.0.1:0",
            "--data",
            std::string(data_dir),
            "--database",
            std::string(database_url),
            "--workers",
            std::to_string(workers)};
}

std::vector<std::string> worker_arguments(std::string_view database_url) {
    return {"worker", "--database", std::string(database_url)};
}

std::expected<ServiceProcess, std::string> start_process(
    const std::string& program, const std::vector<std::string>& arguments) {
    // Everything the child needs is made before it is forked: after fork, a child of a
    // process with threads may only call what is safe in a signal handler.
    std::vector<char*> argv;
    // execv wants pointers to non-const characters but does not write through them. They point
    // into the caller's strings, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipe_fds[2];
    // Close-on-exec keeps both ends out of other programs the tests start. One that inherited the
    // write end would keep this output from ever ending.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::unexpected("cannot make a pipe");
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return std::unexpected("cannot fork");
    }
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output copied from the test process, which
        // would otherwise run or be printed twice.
        _exit(127);
    }
    // The parent's copy of the write end has to go, or the reader would never see the end of the
    // output.
    close(pipe_fds[1]);

    ServiceProcess process;
    process.pid = pid;
    // Kept on the heap so its address stays the same while ServiceProcess is moved: the reader
    // thread holds a reference to it. fd is set before the thread starts, since it is read at
    // once.
    process.output = std::make_shared<ProcessOutput>();
    process.output->fd = pipe_fds[0];
    process.output->reader = std::thread(read_output, std::ref(*process.output));
    return process;
}

std::expected<ServiceProcess, std::string> await_listening(ServiceProcess process,
                                                           std::chrono::milliseconds patience) {
    ProcessOutput& output = *process.output;
    std::optional<std::pair<std::string, int>> listening;
    bool ended = false;
    {
        std::unique_lock lock(output.mutex);
        // The condition is tested before sleeping, so a line that arrived earlier is found at
        // once. It also stores the parsed result in `listening`.
        output.changed.wait_until(lock, Clock::now() + patience, [&] {
            listening = listening_line(output.text);
            return listening.has_value() || output.ended;
        });
        ended = output.ended;
    }
    if (!listening) {
        // A child that already exited keeps its own status until it is collected, so after exit 3
        // the kill changes nothing and the message says status 3.
        const int status = stop_process(process, SIGKILL);
        return std::unexpected((ended ? "ended (status " + std::to_string(status) + ")"
                                      : std::string("said nothing in time")) +
                               " before listening; it printed: " + process_output(process));
    }
    process.url = listening->first;
    process.port = listening->second;
    return process;
}

std::expected<ServiceProcess, std::string> start_server(const std::string& program,
                                                        const std::vector<std::string>& arguments,
                                                        std::chrono::milliseconds patience) {
    std::expected<ServiceProcess, std::string> started = start_process(program, arguments);
    if (!started) return started;
    std::expected<ServiceProcess, std::string> ready =
        await_listening(std::move(*started), patience);
    if (!ready) return std::unexpected(program + " " + ready.error());
    return ready;
}

int stop_process(ServiceProcess& process, int signal, std::chrono::milliseconds patience) {
    // More than a shortcut: kill with pid 0 or -1 would signal a whole process group or every
    // process it may reach.
    if (process.pid <= 0) return -1;
    kill(process.pid, signal);
    const Clock::time_point deadline = Clock::now() + patience;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(process.pid, &status, WNOHANG);
        if (done == process.pid) break;
        if (done < 0) return -1;
        // The signal is replaced so the escalation happens once. From then on the wait has no
        // limit. With SIGTERM and 200 ms, a child that ignores it gets SIGKILL after 200 ms and
        // the result is 137.
        if (Clock::now() >= deadline && signal != SIGKILL) {
            kill(process.pid, SIGKILL);
            signal = SIGKILL;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Once collected, the number may be given to an unrelated process, so it must not be signalled
    // again.
    process.pid = -1;
    return exit_status_of(status);
}

std::string process_output(const ServiceProcess& process) {
    if (!process.output) return {};
    std::lock_guard lock(process.output->mutex);
    return process.output->text;
}
