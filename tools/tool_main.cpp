// tovekin-tool: the level tool for level authors and tests.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "level/catalogue.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"

namespace {

// Every command, once: its name, what runs it and the usage that help and wrong arguments
// print.
struct Command {
    std::string_view name;
    // Gets only the arguments after the command's name; main returns its result as the exit
    // status.
    int (*run)(ToolArgs);
    // takes_level also searches this text, so rewording LEVEL or @N here can drop the note from a
    // command's usage.
    std::string_view arguments;  // as written after the name
    std::string_view summary;
};

// Dispatch, help and wrong_arguments all read this table, so one entry adds a command to all
// three. Under Emscripten publish and get are left out, and main reports them as no command.
constexpr Command COMMANDS[] = {
    {"cat", run_cat, "@N", "write catalogue entry N's bytes"},
    {"replay", run_replay, "LEVEL SCRIPT [--trace] [--view N] [--expect won|lost]",
     "play a level headless"},
    {"map", run_map, "LEVEL OUT.png [--route SCRIPT]",
     "draw the whole level at its start into a picture, with the route a script takes"},
    {"check", run_check, "LEVEL...", "read each level as the game does: ok or the error"},
    {"fmt", run_fmt, "LEVEL [-o OUT]", "write the level's canonical bytes to stdout or OUT"},
    {"solve", run_solve, "LEVEL [--seconds N] [-o SCRIPT]", "search for keys that win the level"},
    {"lint", run_lint, "LEVEL...", "warn about mistakes the reader accepts, with the cell"},
#if !defined(__EMSCRIPTEN__)
    {"publish", run_publish,
     "LEVEL --server URL [--title S] [--replay SCRIPT] [--name S] [--token-file F] [--no-wait]",
     "publish the level on a community server, or update it, and follow its proof"},
    {"get", run_get, "ID --server URL [-o FILE] [--token-file F]",
     "write a published level's bytes to stdout or FILE"},
#endif
};

constexpr int WRONG_ARGUMENTS = 2;

// The arguments that name a level, explained under every usage that takes one.
void print_level_note(std::FILE* out) {
    // Numbers start at 0, so a catalogue of 10 levels would print "0 to 9".
    std::fprintf(out, "@N is built-in level N (0 to %zu); LEVEL is a level file or @N.\n",
                 LEVEL_COUNT - 1);
}

bool takes_level(const Command& c) {
    return c.arguments.find("LEVEL") != std::string_view::npos ||
           c.arguments.find("@N") != std::string_view::npos;
}

void print_command(std::FILE* out, const Command& c, std::string_view indent) {
    // The indent goes before both lines, and the summary sits four spaces deeper: with two spaces,
    // cat gives "  cat @N" and then its summary after six.
    std::fprintf(out, "%.*s%.*s %.*s\n%.*s    %.*s\n", int(indent.size()), indent.data(),
                 int(c.name.size()), c.name.data(), int(c.arguments.size()), c.arguments.data(),
                 int(indent.size()), indent.data(), int(c.summary.size()), c.summary.data());
}

void print_help(std::FILE* out) {
    std::fputs(
        "usage: tovekin-tool COMMAND ARGUMENTS...\n"
        "       tovekin-tool --help | --version\n\n"
        "commands:\n",
        out);
    for (const Command& c : COMMANDS)
        print_command(out, c, "  ");
    std::fputc('\n', out);
    print_level_note(out);
}

}  // namespace

// Prints to stderr, keeping usage out of any level bytes on stdout, and returns the status for the
// caller to pass on. A name not in the table gets the whole help.
int wrong_arguments(std::string_view command) {
    const auto c = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                [&](const Command& each) { return each.name == command; });
    if (c == std::end(COMMANDS)) {
        print_help(stderr);
        return WRONG_ARGUMENTS;
    }
    std::fputs("usage: tovekin-tool ", stderr);
    print_command(stderr, *c, "");
    if (takes_level(*c)) print_level_note(stderr);
    return WRONG_ARGUMENTS;
}

int main(int argc, char** argv) {
    use_binary_standard_streams();
    const Result<std::vector<std::string>> arguments = program_arguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "error: %s\n", error_name(arguments.error()));
        return 1;
    }
    const size_t count = arguments->size();
    // With no argument this is empty, which matches no command and so ends in the help without a
    // "no command" line.
    const std::string_view first = count > 1 ? std::string_view((*arguments)[1]) : "";
    if (count == 2 && (first == "--help" || first == "-h")) {
        print_help(stdout);
        // stdout is buffered, so a failed write, as to a full disk, may show only at the flush; it
        // then becomes status 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (count == 2 && first == "--version") {
        std::printf("tovekin-tool %s\n", TOVEKIN_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Views into the strings of arguments, which must outlive the command's run. For "tovekin-tool
    // fmt a -o b" count is 5 and args holds a, -o and b. With count 1, min stops at the end, where
    // adding 2 would pass it.
    const std::vector<std::string_view> args(arguments->begin() + std::min<size_t>(count, 2),
                                             arguments->end());
    for (const Command& c : COMMANDS) {
        if (c.name == first) return c.run(args);
    }
    if (!first.empty()) {
        std::fprintf(stderr, "tovekin-tool: no command %.*s\n\n", int(first.size()), first.data());
    }
    print_help(stderr);
    return WRONG_ARGUMENTS;
}
