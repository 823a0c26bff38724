// tovekin-tool: the level tool for level authors and tests.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(ToolArgs);
    std::string_view usage;
};

constexpr Command COMMANDS[] = {
    {"cat", run_cat, "cat @N                 write catalogue entry N's bytes"},
    {"replay", run_replay,
     "replay LEVEL SCRIPT [--trace] [--view N] [--expect won|lost]   play a level headless"},
    {"map", run_map, "map LEVEL OUT.png      draw the whole level at its start into a picture"},
    {"check", run_check,
     "check LEVEL...         read each level as the game does: ok or the error"},
    {"fmt", run_fmt, "fmt LEVEL [-o OUT]     write the level's canonical bytes to stdout or OUT"},
};

int usage() {
    std::fputs("usage: tovekin-tool COMMAND ...\n", stderr);
    for (const Command& c : COMMANDS)
        std::fprintf(stderr, "  %.*s\n", int(c.usage.size()), c.usage.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    use_binary_standard_streams();
    const Result<std::vector<std::string>> arguments = program_arguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "error: %s\n", error_name(arguments.error()));
        return 1;
    }
    if (arguments->size() < 2) return usage();
    const std::vector<std::string_view> args(arguments->begin() + 2, arguments->end());
    for (const Command& c : COMMANDS) {
        if (c.name == (*arguments)[1]) return c.run(args);
    }
    return usage();
}
