#include "shell/exit_status.h"

#include <cstring>
#include <string_view>

#include "console/stderr_line.h"

int report_exit(const Result<void>& result) {
    if (result) return 0;
    // Assembled on the stack: the failure may be that memory ran out.
    char line[64] = "error: ";
    std::strncat(line, error_name(result.error()), sizeof line - std::strlen(line) - 2);
    std::strcat(line, "\n");
    write_stderr_locked(std::string_view(line));
    return 1;
}
