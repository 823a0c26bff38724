/*
 * Reads one level and writes it out again from its parsed form, to the file after -o or else to
 * standard output.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "commands.h"
#include "level/write_level.h"
#include "level_report.h"

int run_fmt(ToolArgs args) {
    std::optional<std::string_view> level_arg;
    std::optional<std::string_view> out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && !out) {
            out = args[++i];
        } else if (!level_arg && args[i] != "-o") {
            level_arg = args[i];
        } else {
            // A second level, a second -o or a -o with no value ends here; clearing the level
            // sends them all to the usage message below.
            level_arg.reset();
            break;
        }
    }
    if (!level_arg) {
        return wrong_arguments("fmt");
    }

    const auto level = read_level_arg(*level_arg);
    if (!level) {
        std::fprintf(stderr, "%s\n", level.error().c_str());
        return 1;
    }
    if (out) {
        const Result<void> saved = write_level(std::string(*out), *level);
        if (!saved) {
            std::fprintf(stderr, "%.*s: error: %s\n", int(out->size()), out->data(),
                         error_name(saved.error()));
            return 1;
        }
        return 0;
    }
    const std::string document = level_document(*level);
    const bool written =
        std::fwrite(document.data(), 1, document.size(), stdout) == document.size();
    // Output is buffered, so a full disk may show only when it is flushed.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
