// The sandbox entered in a forked child of the test: each check's result comes back as
// the child's exit status, so the test program itself never loses a right.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "proving/sandbox.h"

namespace {

namespace fs = std::filesystem;

// Runs `check` in a forked child; its result (0: as expected) is the exit status.
int in_child(const std::function<int()>& check) {
    const pid_t pid = fork();
    // _exit skips destructors and exit handlers; otherwise the child could remove a scratch
    // directory the parent is still using.
    if (pid == 0) _exit(check());
    int status = 0;
    waitpid(pid, &status, 0);
    // Signals are moved up by 100 to keep them apart from the small numbers the checks return:
    // SIGKILL, signal 9, comes back as 109.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Owns a directory for one test and removes it with its contents. The process id in the name keeps
// test programs running side by side out of each other's files.
struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("proving-sandbox-" + std::to_string(getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() { fs::remove_all(path); }
};

TEST(Sandbox, RefusesWritingAndReachingOutButLetsFilesBeRead) {
    const ScratchDir dir;
    const std::string existing = (dir.path / "existing").string();
    const std::string created = (dir.path / "created").string();
    {
        // Written by the parent, outside the sandbox. The one byte serves the reading case and the
        // size check at the end.
        std::FILE* f = std::fopen(existing.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("x", f);
        std::fclose(f);
    }

    // Opening for writing must fail with EACCES and the other forbidden calls with EPERM. Checking
    // errno tells the sandbox's refusal from a failure of another kind.
    const struct {
        const char* name;
        std::function<bool()> refused;  // true when the call failed as the sandbox makes it
    } cases[] = {
        {"open to create",
         [&] { return open(created.c_str(), O_WRONLY | O_CREAT, 0600) < 0 && errno == EACCES; }},
        {"open to write", [&] { return open(existing.c_str(), O_WRONLY) < 0 && errno == EACCES; }},
        {"openat to read and write",
         [&] { return openat(AT_FDCWD, existing.c_str(), O_RDWR) < 0 && errno == EACCES; }},
        {"openat to append",
         [&] {
             // O_RDONLY | O_APPEND asks for no write access, yet the append flag alone is enough
             // to be refused.
             return openat(AT_FDCWD, existing.c_str(), O_RDONLY | O_APPEND) < 0 && errno == EACCES;
         }},
        {"fopen to truncate", [&] { return std::fopen(existing.c_str(), "w") == nullptr; }},
        {"creat", [&] { return creat(created.c_str(), 0600) < 0 && errno == EPERM; }},
        {"unlink", [&] { return unlink(existing.c_str()) < 0 && errno == EPERM; }},
        {"rename", [&] { return rename(existing.c_str(), created.c_str()) < 0 && errno == EPERM; }},
        {"socket", [] { return socket(AF_INET, SOCK_STREAM, 0) < 0 && errno == EPERM; }},
        {"execve",
         [] {
             char* const argv[] = {const_cast<char*>("true"), nullptr};
             return execve("/bin/true", argv, nullptr) < 0 && errno == EPERM;
         }},
        {"reading is allowed",
         [&] {
             const int fd = open(existing.c_str(), O_RDONLY);
             char c = 0;
             return fd >= 0 && read(fd, &c, 1) == 1 && c == 'x';
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(in_child([&] {
                      // 2 means the sandbox could not be entered and 1 that the call was not
                      // refused as expected, so a failing row shows which of the two went wrong.
                      if (!enter_proof_sandbox()) return 2;
                      return c.refused() ? 0 : 1;
                  }),
                  0);
    }
    EXPECT_FALSE(fs::exists(created));
    // Looked at from outside once all the children are done: a truncating open that got through
    // would have left 0 bytes.
    EXPECT_EQ(fs::file_size(existing), 1u);
}

TEST(Sandbox, ChildLimitsStopFilesGrowingAndDescriptorsPilingUp) {
    const ScratchDir dir;
    const std::string path = (dir.path / "grown").string();
    // A file opened before the limits still cannot grow.
    EXPECT_EQ(in_child([&] {
                  const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
                  // By default SIGXFSZ kills the process; ignored, it lets write return with
                  // EFBIG, which can be checked.
                  std::signal(SIGXFSZ, SIG_IGN);
                  if (fd < 0 || !set_child_limits({})) return 2;
                  return write(fd, "x", 1) < 0 && errno == EFBIG ? 0 : 1;
              }),
              0);
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(in_child([] {
                  if (!set_child_limits({})) return 2;
                  // The descriptors are left open on purpose so that they pile up. Running out
                  // must show as EMFILE; 3 means another error came first, and 1 that a thousand
                  // opens met no limit.
                  for (int i = 0; i < 1000; ++i) {
                      if (open("/dev/null", O_RDONLY) < 0) return errno == EMFILE ? 0 : 3;
                  }
                  return 1;
              }),
              0);
    // Processor time: killed by SIGXCPU at the limit.
    EXPECT_EQ(in_child([] {
                  if (!set_child_limits({.cpu_seconds = 1})) return 2;
                  // The limit counts processor time, so the child has to keep computing; asleep it
                  // would use none. The fence gives the endless loop a body that the compiler may
                  // not assume away.
                  for (;;)
                      std::atomic_signal_fence(std::memory_order_seq_cst);  // spins
              }),
              100 + SIGXCPU);
}

}  // namespace
