// The proof in a child process: this program started again with `prove`, its order on
// stdin and its answer on stdout, under limits of processor time, memory and wall-clock
// time, in a process group of its own, with a scrubbed environment and no other
// descriptors, and no files opened for writing once it has set up.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "game/replay_script.h"
#include "level/read_level.h"
#include "proof.h"
#include "proof_wire.h"
#include "prove_level.h"
#include "route_map.h"
#include "sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

// The whole environment of a child: maps are drawn by the processor, in a window that is
// never shown, and no cache is written.
constexpr const char* CHILD_ENVIRONMENT[] = {
    "SDL_VIDEODRIVER=offscreen",
    "LIBGL_ALWAYS_SOFTWARE=1",
    "LP_NUM_THREADS=0",
    "MESA_SHADER_CACHE_DISABLE=true",
    nullptr,
};

// Exit statuses of the child that wrote no answer.
constexpr int EXIT_BAD_ORDER = 2;
constexpr int EXIT_NO_SANDBOX = 3;
constexpr int EXIT_NOT_WRITTEN = 4;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Reads to the end, or fails past `limit` bytes.
bool read_all(int fd, std::string& out, size_t limit) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + size_t(n) > limit) return false;
        out.append(buffer, size_t(n));
    }
}

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

// SIGPIPE blocked in this thread while it writes to a child that may be gone: a write
// then fails with EPIPE, and the signal it left pending is taken before the mask returns.
struct PipeSignalBlocked {
    sigset_t previous{};
    PipeSignalBlocked() {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_only, &previous);
    }
    ~PipeSignalBlocked() {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        const timespec now{0, 0};
        while (sigtimedwait(&pipe_only, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
};

// The child's side of the fork: only system calls until the program starts again.
[[noreturn]] void start_child(pid_t parent, int order_in, int answer_out, int null_out,
                              const ChildLimits& limits, const sigset_t& no_signals) {
    setpgid(0, 0);
    // Killed with the thread that started it, should the service die without reaping it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        sigaction(sig, &default_action, nullptr);
    sigprocmask(SIG_SETMASK, &no_signals, nullptr);
    if (dup2(order_in, STDIN_FILENO) < 0 || dup2(answer_out, STDOUT_FILENO) < 0 ||
        dup2(null_out, STDERR_FILENO) < 0 || close_range(3, ~0U, 0) != 0 ||
        !set_child_limits(limits)) {
        _exit(127);
    }
    static const char* const ARGUMENTS[] = {"tovekin-prove", "prove", nullptr};
    execve("/proc/self/exe", const_cast<char* const*>(ARGUMENTS),
           const_cast<char* const*>(CHILD_ENVIRONMENT));
    _exit(127);
}

struct ChildRun {
    std::string answer;
    bool timed_out = false;
    bool answer_too_long = false;
    int status = 0;  // as waitpid gives it
};

// Writes the order, reads the answer and waits for the child, until the deadline.
ChildRun run_child(pid_t pid, Fd& order, Fd& answer, std::string_view bytes,
                   Clock::time_point deadline) {
    ChildRun run;
    fcntl(order.fd, F_SETFL, O_NONBLOCK);
    {
        PipeSignalBlocked blocked;
        while (answer.fd >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                run.timed_out = true;
                break;
            }
            pollfd fds[2] = {{answer.fd, POLLIN, 0}, {order.fd, POLLOUT, 0}};
            const int n =
                poll(fds, order.fd >= 0 ? 2 : 1, int(std::min<int64_t>(left.count(), 1000)));
            if (n < 0 && errno != EINTR) break;
            if (n <= 0) continue;
            if (order.fd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
                const ssize_t w = write(order.fd, bytes.data(), bytes.size());
                if (w > 0) bytes.remove_prefix(size_t(w));
                if ((w < 0 && errno != EAGAIN && errno != EINTR) || bytes.empty()) order.reset();
            }
            if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
                char buffer[65536];
                const ssize_t r = read(answer.fd, buffer, sizeof buffer);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) {
                    answer.reset();
                } else if (run.answer.size() + size_t(r) > MAX_OUTCOME_BYTES) {
                    run.answer_too_long = true;
                    break;
                } else {
                    run.answer.append(buffer, size_t(r));
                }
            }
        }
        order.reset();
    }
    // The answer has ended: the child ends too, or is killed at the deadline. It stays a
    // zombie until reaped, which keeps its process group's number for the kill of
    // whatever it left in the group.
    siginfo_t info{};
    while (!run.timed_out && !run.answer_too_long) {
        info.si_pid = 0;
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno != EINTR) {
            break;
        }
        if (info.si_pid == pid) break;
        if (Clock::now() >= deadline) {
            run.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(-pid, SIGKILL);
    while (waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
    }
    return run;
}

}  // namespace

ProofLimits default_proof_limits() {
    // The search budget: the built-in level that takes longest to solve needs about 10
    // million frames of search; four times as many give every level a generous margin.
    return {.cpu_seconds = 60,
            .wall_seconds = 120,
            .memory_bytes = int64_t(2) << 30,
            .search_frames = 40'000'000,
            .search_seconds = 45};
}

Result<ProofOutcome> prove_in_child(const ProofRequest& request, const ProofLimits& limits) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.wall_seconds);
    const std::string order = encode_order({request, limits.search_frames, limits.search_seconds});
    int order_pipe[2];
    int answer_pipe[2];
    if (pipe2(order_pipe, O_CLOEXEC) != 0) return std::unexpected(Error::SystemResources);
    Fd order_read(order_pipe[0]), order_write(order_pipe[1]);
    if (pipe2(answer_pipe, O_CLOEXEC) != 0) return std::unexpected(Error::SystemResources);
    Fd answer_read(answer_pipe[0]), answer_write(answer_pipe[1]);
    const Fd null_out(open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (null_out.fd < 0) return std::unexpected(Error::SystemResources);
    const ChildLimits child_limits{limits.cpu_seconds,
                                   ADDRESS_SPACE_LIMITED ? limits.memory_bytes : 0};
    sigset_t no_signals;
    sigemptyset(&no_signals);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return std::unexpected(Error::SystemResources);
    if (pid == 0) {
        start_child(parent, order_read.fd, answer_write.fd, null_out.fd, child_limits, no_signals);
    }
    setpgid(pid, pid);  // as the child does, so that the group exists whichever runs first
    order_read.reset();
    answer_write.reset();
    const ChildRun run = run_child(pid, order_write, answer_read, order, deadline);

    const int status = run.status;
    const bool out_of_time =
        WIFSIGNALED(status) &&
        (WTERMSIG(status) == SIGXCPU || (WTERMSIG(status) == SIGKILL && !run.answer_too_long));
    if (run.timed_out || (out_of_time && run.answer.empty())) {
        return std::unexpected(Error::ProofTimedOut);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::unexpected(Error::ProofCrashed);
    std::optional<ProveAnswer> answer = decode_answer(run.answer);
    if (!answer) return std::unexpected(Error::ProofCrashed);
    if (const Error* error = std::get_if<Error>(&*answer)) return std::unexpected(*error);
    return std::move(std::get<ProofOutcome>(*answer));
}

int run_prove_command() {
    // The answer goes out on a descriptor of its own; anything else printed on stdout (a
    // library's log) goes where stderr goes.
    const int answer_out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (answer_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return EXIT_NOT_WRITTEN;
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the file size limit fails, not kills

    std::string bytes;
    std::optional<ProveOrder> order;
    if (!read_all(STDIN_FILENO, bytes, MAX_REQUEST_BYTES) || !(order = decode_order(bytes))) {
        return EXIT_BAD_ORDER;
    }
    bytes = {};
    // Set up: the hidden window the route map is drawn in, opened while files may be.
    const bool can_draw = open_map_window();
    if (!enter_proof_sandbox()) _exit(EXIT_NO_SANDBOX);

    Result<ProofOutcome> outcome =
        prove_level(order->request, {order->search_frames, order->search_seconds});
    if (outcome && outcome->status == ProofStatus::Proven && can_draw) {
        const Result<ParsedLevel> level = read_level(order->request.level_text);
        const auto script = parse_replay_script(outcome->replay_script);
        if (level && script) {
            Result<std::string> png = route_map_png(*level, *script);
            if (png) outcome->route_png = std::move(*png);
        }
    }
    const ProveAnswer answer =
        outcome ? ProveAnswer(std::move(*outcome)) : ProveAnswer(outcome.error());
    // Ends at once: nothing needs tearing down, and a sanitizer's leak check at exit would
    // need ptrace, which the sandbox refuses.
    _exit(write_all(answer_out, encode_answer(answer)) ? 0 : EXIT_NOT_WRITTEN);
}
