// The test harness's own service processes, on stand-ins written in the shell: what the
// server tests rely on when they start, wait for and stop tovekin-server.
#include "service_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>

using namespace std::literals;

namespace {

// Runs the script through start_server, so both the start and the wait are exercised. The patience
// only limits a failing case; the others return as soon as the line appears.
std::expected<ServiceProcess, std::string> start_shell(const std::string& script,
                                                       std::chrono::milliseconds patience = 10s) {
    return start_server("/bin/sh", {"-c", script}, patience);
}

TEST(ServiceProcess, WaitsForTheListeningLine) {
    struct Case {
        const char* what;
        const char* script;
        const char* url;
        int port;
    };
    // Each script ends in exec, which puts sleep in the shell's own process: killing the pid then
    // leaves no sleep behind. In the last case a parser that did not wait for the newline would
    // find port 0.
    const Case cases[] = {
        {"at once", "echo listening on http://127.0.0.1:4321; exec sleep 30",
         "http://127.0.0.1:4321", 4321},
        {"after other lines",
         "echo starting; sleep 0.1; echo listening on http://[::1]:80; exec sleep 30",
         "http://[::1]:80", 80},
        {"written in pieces",
         "printf 'listening on http://127.0.0.1:'; sleep 0.2; echo 555; exec sleep 30",
         "http://127.0.0.1:555", 555},
    };
    for (const Case& c : cases) {
        // Goes out of scope with each round, which kills that case's process.
        std::expected<ServiceProcess, std::string> server = start_shell(c.script);
        ASSERT_TRUE(server.has_value()) << c.what << ": " << server.error();
        EXPECT_EQ(server->url, c.url) << c.what;
        EXPECT_EQ(server->port, c.port) << c.what;
        EXPECT_GT(server->pid, 0) << c.what;
    }
}

TEST(ServiceProcess, SaysWhyItNeverListened) {
    std::expected<ServiceProcess, std::string> ended = start_shell("echo no database; exit 3");
    ASSERT_FALSE(ended.has_value());
    EXPECT_NE(ended.error().find("ended (status 3)"), std::string::npos) << ended.error();
    EXPECT_NE(ended.error().find("no database"), std::string::npos) << ended.error();

    // One that hangs is killed, not left behind: it printed its process id first.
    std::expected<ServiceProcess, std::string> silent =
        start_shell("echo $$; exec sleep 30", 300ms);
    ASSERT_FALSE(silent.has_value());
    EXPECT_NE(silent.error().find("said nothing in time"), std::string::npos) << silent.error();
    // The message ends with the printed id, so its last run of digits is the pid. For "printed:
    // 4711" and a newline, this finds the final 1, and the search below finds the space before the
    // 4.
    const size_t digits = silent.error().find_last_of("0123456789");
    ASSERT_NE(digits, std::string::npos);
    const size_t first = silent.error().find_last_not_of("0123456789", digits) + 1;
    const pid_t pid = std::stoi(silent.error().substr(first, digits - first + 1));
    // Signal 0 only asks whether the process exists. A killed child that nobody waited for would
    // still exist, so ESRCH shows it was collected too.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ServiceProcess, StopsWithASignalOrAKill) {
    // The shell runs a trap only after its current command ends, hence the short sleeps: one sleep
    // 30 would delay the answer to SIGTERM.
    std::expected<ServiceProcess, std::string> polite = start_shell(
        "trap 'echo stopping; exit 0' TERM; echo listening on http://127.0.0.1:1; "
        "while :; do sleep 0.05; done");
    ASSERT_TRUE(polite.has_value()) << polite.error();
    EXPECT_EQ(stop_process(*polite, SIGTERM), 0);
    EXPECT_NE(process_output(*polite).find("stopping"), std::string::npos);

    // One that will not stop on SIGTERM is killed once its time is up.
    std::expected<ServiceProcess, std::string> stubborn =
        start_shell("trap '' TERM; echo listening on http://127.0.0.1:1; exec sleep 30");
    ASSERT_TRUE(stubborn.has_value()) << stubborn.error();
    // An ignored signal stays ignored across exec, so sleep does not react to SIGTERM either and
    // only the escalation ends it.
    EXPECT_EQ(stop_process(*stubborn, SIGTERM, 200ms), 128 + SIGKILL);

    std::expected<ServiceProcess, std::string> lost =
        start_shell("echo listening on http://127.0.0.1:1; exec sleep 30");
    ASSERT_TRUE(lost.has_value()) << lost.error();
    // Copied first because stop_process sets the member to -1, which kill would take to mean every
    // process.
    const pid_t pid = lost->pid;
    EXPECT_EQ(stop_process(*lost, SIGKILL), 128 + SIGKILL);
    EXPECT_EQ(kill(pid, 0), -1);
}

// A process handed on is owned by its new holder alone: the old one does not kill it.
TEST(ServiceProcess, MovedProcessKeepsRunning) {
    std::expected<ServiceProcess, std::string> started =
        start_shell("echo listening on http://127.0.0.1:1; exec sleep 30");
    ASSERT_TRUE(started.has_value()) << started.error();
    ServiceProcess kept;
    {
        // Goes through both the move constructor and the move assignment; the end of the block
        // then destroys a holder whose pid is -1.
        ServiceProcess moved = std::move(*started);
        kept = std::move(moved);
    }
    EXPECT_EQ(kill(kept.pid, 0), 0);
    // Status 137 shows the child was alive until this kill, which signal 0 alone would not, as it
    // also succeeds on an uncollected dead child.
    EXPECT_EQ(stop_process(kept, SIGKILL), 128 + SIGKILL);
}

}  // namespace
