// Whether `solve`'s live line may rewrite itself: on a terminal (a pseudo-terminal here,
// a console on Windows, whose virtual-terminal mode is then on) yes, on a pipe no.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/terminal_lines.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace {

#if defined(_WIN32)

// Standard error swapped for `handle` while the object lives.
struct StderrAs {
    // A member's initialiser runs before the constructor's body, so this reads the old handle
    // before the swap.
    HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
    explicit StderrAs(HANDLE handle) { SetStdHandle(STD_ERROR_HANDLE, handle); }
    ~StderrAs() { SetStdHandle(STD_ERROR_HANDLE, saved); }
};

TEST(TerminalLines, APipeTakesPlainLines) {
    HANDLE read_end, write_end;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    {
        // The inner scope puts the real standard error back before the pipe's ends are closed
        // below.
        StderrAs pipe(write_end);
        EXPECT_FALSE(stderr_rewrites_lines());
    }
    CloseHandle(read_end);
    CloseHandle(write_end);
}

TEST(TerminalLines, AConsoleHasItsVirtualTerminalModeTurnedOn) {
    // A process can have only one console, and AllocConsole fails while one is attached, so an
    // inherited one is let go first.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // CONOUT$ opens the console's screen buffer even when the standard handles are redirected.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    DWORD mode = 0;
    ASSERT_TRUE(GetConsoleMode(console, &mode));
    // The mode is cleared first, so finding it set after the call proves that the call turned it
    // on.
    ASSERT_TRUE(SetConsoleMode(console, mode & ~DWORD(ENABLE_VIRTUAL_TERMINAL_PROCESSING)));
    {
        StderrAs terminal(console);
        EXPECT_TRUE(stderr_rewrites_lines());
    }
    ASSERT_TRUE(GetConsoleMode(console, &mode));
    EXPECT_TRUE(mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    CloseHandle(console);
    FreeConsole();
}

#else

// Standard error swapped for `fd` while the object lives.
struct StderrAs {
    // A second descriptor for the real standard error keeps it open while dup2 replaces number 2.
    int saved = dup(STDERR_FILENO);
    explicit StderrAs(int fd) {
        // Text still buffered belongs to the old target, so it goes out before the descriptor
        // changes.
        std::fflush(stderr);
        dup2(fd, STDERR_FILENO);
    }
    ~StderrAs() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

TEST(TerminalLines, APipeTakesPlainLines) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    {
        StderrAs pipe(ends[1]);
        EXPECT_FALSE(stderr_rewrites_lines());
    }
    close(ends[0]);
    close(ends[1]);
}

TEST(TerminalLines, ATerminalRewritesLines) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The other end can be opened only after access to it is granted and it is unlocked, in this
    // order.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    {
        StderrAs on_terminal(terminal);
        EXPECT_TRUE(stderr_rewrites_lines());
    }
    close(terminal);
    close(master);
}

#endif

}  // namespace
