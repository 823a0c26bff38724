/*
 * Sends text to standard error through bare write calls, holding one mutex until the text is out
 * or a write fails.
 */
#include "console/stderr_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {
std::mutex stderr_mutex;
}

void write_stderr_locked(std::string_view text) {
    std::lock_guard lock(stderr_mutex);
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(size_t(n));
    }
}

void write_error_line(const char* name) {
    // Assembled on the stack.
    char line[64] = "error: ";
    // Keeps room for the newline and the terminator: after "error: " a name gets at most 64 - 7 -
    // 2 = 55 characters.
    std::strncat(line, name, sizeof line - std::strlen(line) - 2);
    std::strcat(line, "\n");
    write_stderr_locked(std::string_view(line));
}
