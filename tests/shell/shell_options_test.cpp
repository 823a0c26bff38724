// The game's command line: a level file, --server and its address in either order, and the
// mistakes that stop the game before a window opens.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/shell_options.h"

namespace {

// The arguments as the program gets them, its own name first.
std::vector<std::string> with_program(std::vector<std::string> args) {
    // The list is taken by value, so the caller's case keeps its arguments; an empty list still
    // yields one element, the name.
    args.insert(args.begin(), "tovekin");
    return args;
}

}  // namespace

TEST(ShellOptions, ReadsTheLevelFileAndTheServerInEitherOrder) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> level_path;
        std::optional<std::string> server;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"level.json"}, "level.json", std::nullopt},
        {{"level.json", "extra"}, "level.json", std::nullopt},
        {{"--server", "http://127.0.0.1:8480/"}, std::nullopt, "http://127.0.0.1:8480"},
        {{"a.json", "--server", "HTTP://LocalHost:80"}, "a.json", "http://localhost"},
        {{"--server", "https://levels.example", "b.json"}, "b.json", "https://levels.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Result<ShellOptions> options = read_shell_options(with_program(c.args));
        // A failed read ends the whole test here, before the lines below dereference a result that
        // holds no options.
        ASSERT_TRUE(options.has_value()) << error_name(options.error());
        EXPECT_EQ(options->level_path, c.level_path);
        EXPECT_EQ(options->server, c.server);
    }
}

TEST(ShellOptions, RefusesAServerOptionWithoutAnAddressOrWithAnotherKindOfAddress) {
    // A missing address is a command line error; an address that is present but has another scheme
    // or a user name is a URL error.
    const std::pair<std::vector<std::string>, Error> cases[] = {
        {{"--server"}, Error::InvalidCmdLine},
        {{"a.json", "--server"}, Error::InvalidCmdLine},
        {{"--server", "file:///etc/passwd"}, Error::InvalidUrl},
        {{"--server", "http://user@host/"}, Error::InvalidUrl},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Result<ShellOptions> options = read_shell_options(with_program(args));
        ASSERT_FALSE(options.has_value());
        EXPECT_EQ(options.error(), error);
    }
}
