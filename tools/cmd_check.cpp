/*
 * Reads every level named and prints a line for each, going on after a failure; one bad level
 * makes the status 1.
 */
#include <cstdio>
#include <string>

#include "commands.h"
#include "level_report.h"

int run_check(ToolArgs args) {
    if (args.empty()) {
        return wrong_arguments("check");
    }
    bool all_ok = true;
    for (const std::string_view arg : args) {
        const auto level = read_level_arg(arg);
        const std::string line = level ? std::string(arg) + ": ok" : level.error();
        std::printf("%s\n", line.c_str());
        all_ok = all_ok && level.has_value();
    }
    return all_ok ? 0 : 1;
}
