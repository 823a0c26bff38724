/*
 * Turns an error into its message line, and a result into the program's exit status.
 */
#include "game/exit_status.h"

#include <algorithm>
#include <cstring>

#include "console/stderr_line.h"

ErrorLine error_line(Error error) {
    ErrorLine line;
    const auto append = [&](std::string_view part) {
        // The prefix takes 7 of the 48 bytes, so a name is cut after 41.
        const size_t n = std::min(part.size(), line.text.size() - line.size);
        std::memcpy(line.text.data() + line.size, part.data(), n);
        line.size += n;
    };
    append("error: ");
    append(error_name(error));
    return line;
}

int report_exit(const Result<void>& result) {
    if (result) return 0;
    write_error_line(error_name(result.error()));
    return 1;
}
