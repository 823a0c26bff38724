#pragma once
// The level tool's commands. Each takes the arguments after its name and returns the
// process's exit status. Their names and usage live in the command table of tool_main.cpp.

#include <span>
#include <string_view>

#include "game/exit_status.h"

using ToolArgs = std::span<const std::string_view>;

int run_cat(ToolArgs args);
int run_replay(ToolArgs args);
int run_map(ToolArgs args);
int run_check(ToolArgs args);
int run_fmt(ToolArgs args);
int run_solve(ToolArgs args);
int run_lint(ToolArgs args);
#if !defined(__EMSCRIPTEN__)
// The community service; not in the build for node, which has no waiting network calls.
int run_publish(ToolArgs args);
int run_get(ToolArgs args);
#endif

// Ends a command that failed with `error`: its line on stderr, and the failure status.
inline int fail(Error error) {
    return report_exit(std::unexpected(error));
}

// Prints `command`'s usage from the command table on stderr and returns the exit status of
// wrong arguments.
int wrong_arguments(std::string_view command);
