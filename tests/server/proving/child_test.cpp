// Proofs in a child process of the test program, under the limits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "level/read_level.h"
#include "proving/proof.h"
#include "proving/sandbox.h"
#include "proving_fixtures.h"
#include "raylib.h"

namespace {

// Changes only the frame budget of the default limits, so time and memory stay at their defaults.
// A budget in frames stops the search after the same amount of work on a slow machine as on a fast
// one.
ProofLimits quick_limits() {
    ProofLimits limits = default_proof_limits();
    limits.search_frames = 2'000'000;
    return limits;
}

TEST(ProveInChild, ProvesByTheReplayAndDrawsTheRouteMap) {
    const std::string replay = built_in_replay(1);
    const Result<ProofOutcome> proof = prove_in_child({built_in_level(1), replay}, quick_limits());
    ASSERT_TRUE(proof) << error_name(proof.error());
    EXPECT_EQ(proof->status, ProofStatus::Proven);
    EXPECT_TRUE(proof->by_authors_replay);
    EXPECT_EQ(proof->replay_script, replay);
    ASSERT_FALSE(proof->route_png.empty());
    // raylib logs as it loads images. The setting holds for the whole process, so it also covers
    // the tests that run after this one.
    SetTraceLogLevel(LOG_NONE);
    Image map =
        LoadImageFromMemory(".png", reinterpret_cast<const unsigned char*>(proof->route_png.data()),
                            int(proof->route_png.size()));
    // raylib reports a failed decode as an image with null data, so this has to hold before the
    // sizes mean anything.
    ASSERT_NE(map.data, nullptr);
    const Result<ParsedLevel> level = read_level(built_in_level(1));
    ASSERT_TRUE(level);
    // Width comes from the first row and height from the number of rows, one TILE_SIZE square per
    // cell: 20 columns by 10 rows would make a map of 20 * TILE_SIZE by 10 * TILE_SIZE pixels.
    EXPECT_EQ(map.width, int(level->tiles[0].size()) * TILE_SIZE);
    EXPECT_EQ(map.height, int(level->tiles.size()) * TILE_SIZE);
    UnloadImage(map);
}

TEST(ProveInChild, ProvesBySearchingWhenNoReplayCame) {
    const Result<ProofOutcome> proof =
        prove_in_child({built_in_level(3), std::nullopt}, quick_limits());
    ASSERT_TRUE(proof) << error_name(proof.error());
    EXPECT_EQ(proof->status, ProofStatus::Proven);
    EXPECT_FALSE(proof->by_authors_replay);
    EXPECT_GT(proof->figures.frames_searched, 0);
    // The script the child found is played again in this process, so its claim to win is checked
    // by a second run. The outer Result tells whether the replay could be played, the optional
    // inside it whether it won.
    const Result<std::optional<int64_t>> won = replay_wins(built_in_level(3), proof->replay_script);
    ASSERT_TRUE(won);
    EXPECT_TRUE(*won);
}

TEST(ProveInChild, TellsAnImpossibleLevelWithLintsReason) {
    const Result<ProofOutcome> proof = prove_in_child({WALLED_IN, std::nullopt}, quick_limits());
    ASSERT_TRUE(proof) << error_name(proof.error());
    EXPECT_EQ(proof->status, ProofStatus::Impossible);
    EXPECT_FALSE(proof->reason.empty());
    // With no winning route there is nothing to draw, and the map stays empty.
    EXPECT_TRUE(proof->route_png.empty());
}

TEST(ProveInChild, PassesOnTheReadersError) {
    const Result<ProofOutcome> proof =
        prove_in_child({"{\"tiles\": [", std::nullopt}, quick_limits());
    ASSERT_FALSE(proof);
    // prove_level fails with this same error on this text. It has to reach the caller as itself,
    // not as a crash or a timeout of the child.
    EXPECT_EQ(proof.error(), Error::UnexpectedEndOfInput);
}

TEST(ProveInChild, AChildPastItsLimitsIsKilledAndSaysSo) {
    // Level 4 searches for seconds: long enough for every limit to end it first.
    const std::string level = built_in_level(4);
    // Each of the two limit sets lowers one limit and leaves the rest at their defaults, so it is
    // clear which one ended the child.
    ProofLimits wall = default_proof_limits();
    wall.wall_seconds = 1;
    ProofLimits cpu = default_proof_limits();
    cpu.cpu_seconds = 1;
    // A steady clock does not jump when the system time is set, which would spoil the measured
    // span.
    const auto began = std::chrono::steady_clock::now();
    const Result<ProofOutcome> by_wall = prove_in_child({level, std::nullopt}, wall);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_FALSE(by_wall);
    EXPECT_EQ(by_wall.error(), Error::ProofTimedOut);
    // The limit is 1 second; the other 4 leave room for starting and reaping the child on a busy
    // machine.
    EXPECT_LT(seconds, 5);  // killed, not waited for
    const Result<ProofOutcome> by_cpu = prove_in_child({level, std::nullopt}, cpu);
    ASSERT_FALSE(by_cpu);
    // Both limits give the same error, so a caller cannot tell from it which kind of time ran out.
    EXPECT_EQ(by_cpu.error(), Error::ProofTimedOut);
}

TEST(ProveInChild, AChildOutOfMemoryFails) {
    if (!ADDRESS_SPACE_LIMITED)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
    // Level 4's search keeps millions of states; in 48 MiB it runs out in seconds.
    ProofLimits small = default_proof_limits();
    // 48 * 1'048'576 is 50'331'648 bytes. The cast comes before the shift so that it is done in 64
    // bits; an int would overflow from 2048 MiB up.
    small.memory_bytes = int64_t(48) << 20;
    const Result<ProofOutcome> proof = prove_in_child({built_in_level(4), std::nullopt}, small);
    ASSERT_FALSE(proof);
    // OutOfMemory when the search's own allocation failed and the child could still answer;
    // ProofCrashed when an allocation elsewhere ended it.
    EXPECT_TRUE(proof.error() == Error::OutOfMemory || proof.error() == Error::ProofCrashed)
        << error_name(proof.error());
}

// Three processes take part: this test, a forked starter that calls prove_in_child, and the prove
// child under it. The starter is killed in the middle of the proof, and the test then waits for
// the prove child to learn what ended it.
TEST(ProveInChild, DiesWithTheProcessThatStartedIt) {
    // The test adopts the orphan, to see how it ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t starter = fork();
    if (starter == 0) {
        (void)prove_in_child({built_in_level(4), std::nullopt}, default_proof_limits());
        // _exit keeps the forked copy from running on into the rest of the test program, and from
        // flushing output buffers it shares by copy with the parent.
        _exit(0);
    }
    // Its prove child, once started; the proof of level 4 takes seconds.
    pid_t prover = 0;
    // The kernel lists children per thread. The starter has one thread after the fork, and the id
    // of that thread equals its process id.
    const std::string children =
        "/proc/" + std::to_string(starter) + "/task/" + std::to_string(starter) + "/children";
    // Up to 500 looks 10 ms apart, so about 5 seconds in all. A missing or empty list leaves
    // prover at 0 and the loop tries again.
    for (int i = 0; i < 500 && prover == 0; ++i) {
        std::ifstream(children) >> prover;
        if (prover == 0) usleep(10'000);
    }
    // SIGKILL cannot be caught, so the starter gets no chance to stop its child itself.
    kill(starter, SIGKILL);
    // Once this returns the starter is gone and its child has passed to this process, which is
    // what lets the later waitpid on prover succeed.
    waitpid(starter, nullptr, 0);
    if (prover == 0) {
        // The subreaper setting belongs to the process and would last into later tests, so the
        // skipping path puts it back too.
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        GTEST_SKIP() << "no list of children in /proc";
    }
    int status = 0;
    ASSERT_EQ(waitpid(prover, &status, 0), prover);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// The contents of a file of /proc, NULs and all.
std::string proc_file(const std::string& path) {
    // Stream buffer iterators copy bytes as they are, without skipping white space. A file that
    // cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The proof runs on a second thread while this one finds the child through /proc and reads its
// environment and open descriptors. The findings are judged only after the thread is joined and
// the marker closed.
TEST(ProveInChild, StartsWithAScrubbedEnvironmentAndNoOtherDescriptors) {
    setenv("PROVING_TEST_SECRET", "not for the child", 1);
    const int marker = open("/proc/self/exe", O_RDONLY);  // inheritable, if nothing closed it
    ASSERT_GE(marker, 0);
    const std::string marker_target = std::filesystem::read_symlink("/proc/self/exe");
    ProofLimits limits = default_proof_limits();
    // Bounds how long join waits, as the search of level 4 would run on for longer.
    limits.wall_seconds = 2;
    // The thread uses limits by reference and must be joined before this scope ends. Keep ASSERT
    // and GTEST_SKIP out of the lines up to the join: they return early, and destroying a joinable
    // thread ends the program.
    std::thread proof([&] { (void)prove_in_child({built_in_level(4), std::nullopt}, limits); });

    // The child once it runs the program again, as `prove`.
    const std::string tasks = "/proc/" + std::to_string(getpid()) + "/task/";
    pid_t child = 0;
    for (int i = 0; i < 500 && child == 0; ++i) {
        // The child is listed under the thread that started it, which is the proof thread and not
        // this one, so each thread's list is read.
        for (const auto& task : std::filesystem::directory_iterator(tasks)) {
            pid_t pid = 0;
            std::ifstream(task.path() / "children") >> pid;
            const std::string proc = "/proc/" + std::to_string(pid);
            // Arguments in cmdline each end in a NUL, hence the explicit length: 13 + 1 + 5 + 1 =
            // 20. Between fork and exec the child still shows this program's own arguments, so the
            // comparison also waits for the exec.
            if (pid && proc_file(proc + "/cmdline") == std::string("tovekin-prove\0prove\0", 20)) {
                child = pid;
            }
        }
        if (child == 0) usleep(10'000);
    }
    std::string environment;
    std::vector<std::string> descriptors;
    if (child) {
        environment = proc_file("/proc/" + std::to_string(child) + "/environ");
        // The child may end while it is being looked at; with an error code, opening the list or
        // reading a link then reports failure instead of throwing.
        std::error_code ignored;
        for (const auto& fd : std::filesystem::directory_iterator(
                 "/proc/" + std::to_string(child) + "/fd", ignored)) {
            descriptors.push_back(std::filesystem::read_symlink(fd.path(), ignored));
        }
    }
    proof.join();
    close(marker);
    unsetenv("PROVING_TEST_SECRET");
    if (child == 0) GTEST_SKIP() << "no list of children in /proc";
    EXPECT_EQ(environment.find("PROVING_TEST_SECRET"), std::string::npos);
    EXPECT_NE(environment.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
    // Without this an empty list would let the loop below pass with nothing checked.
    EXPECT_FALSE(descriptors.empty());
    for (const std::string& target : descriptors)
        EXPECT_NE(target, marker_target);
}

// The child started by hand with what is written on its stdin: exit status and stdout.
std::pair<int, std::string> run_prove(const std::string& input) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {-1, ""};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child must drop its copy of in[1]: while any write end is open, reading its stdin
        // would not come to an end.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        // Enters main with argc 2 and "prove" as argv[1], which leads to run_prove_command instead
        // of the tests.
        execl("/proc/self/exe", "proving_tests", "prove", nullptr);
        _exit(127);
    }
    close(in[0]);
    // If the parent kept this write end, its own read loop would wait for ever after the child had
    // gone.
    close(out[1]);
    (void)!write(in[1], input.data(), input.size());
    // Closing the last write end is what tells the child that its input is complete.
    close(in[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal, as those run from 0 to
    // 255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(ProveCommand, GarbageOnStdinFailsCleanlyWithNoAnswer) {
    // The third input promises 999999999 bytes and brings six. The first literal with bytes is
    // split because a hex escape would otherwise take the E of ELF as a further digit.
    const char* inputs[] = {
        "",
        "\x7f"
        "ELF garbage",
        "tovekin prove order 1\nlevel 999999999\nshort\n",
        "tovekin prove order 1\nlevel 2\n{}\n",  // no budget
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        const auto [status, output] = run_prove(input);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(output, "");
    }
}

}  // namespace
