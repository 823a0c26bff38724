#pragma once
// Runs the level tool built beside the tests (TOVEKIN_TOOL) as a script would: standard
// input from /dev/null, standard output and error caught in files of a scratch folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scratch_dir.h"

extern char** environ;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with standard input from /dev/null, as from a script.
inline ToolRun run_tool(const ScratchDir& scratch, std::vector<std::string> args) {
    args.insert(args.begin(), TOVEKIN_TOOL);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out_path = scratch / "run.out";
    const std::string err_path = scratch / "run.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = read_bytes(out_path);
    run.err = read_bytes(err_path);
    return run;
}
