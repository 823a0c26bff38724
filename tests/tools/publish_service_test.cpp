// tovekin-tool publish and get against the real community service, started by the test on
// 127.0.0.1: a level is proven by the server's own search or at once by its replay, the
// same file again becomes a new version, the same bytes from another file are refused with
// the level that has them, and get gives back the writer's canonical bytes.

#include <gtest/gtest.h>

#include <string>

#include "scratch_dir.h"
#include "server_process.h"
#include "tool_run.h"

namespace {

struct PublishToService : ::testing::Test {
    ServerProcess server;
    ScratchDir scratch;
    std::string url = "http://127.0.0.1:" + std::to_string(server.port);
    std::string token_file = scratch / "token.json";

    ToolRun publish(const std::string& level, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"publish", level,          "--server",
                                         url,       "--token-file", token_file};
        args.insert(args.end(), extra.begin(), extra.end());
        return run_tool(scratch, args);
    }
    // The writer's bytes of a level, as `fmt` writes them.
    std::string canonical(const std::string& level) {
        const ToolRun run = run_tool(scratch, {"fmt", level});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
};

}  // namespace

TEST_F(PublishToService, RoundTripsALevelProvenByTheServersSearch) {
    const std::string level = scratch / "walk.json";
    write_bytes(level, walk_level(6));
    const ToolRun first = publish(level, {"--name", "ann", "--title", "A walk"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.out.starts_with("level 1: queued\n")) << first.out;
    EXPECT_TRUE(first.out.ends_with("level 1: proven\n")) << first.out;

    const std::string got = scratch / "got.json";
    const ToolRun get = run_tool(scratch, {"get", "1", "--server", url, "-o", got});
    ASSERT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(read_bytes(got), canonical(level));

    // Edited and published again: a new version of the same level.
    write_bytes(level, walk_level(7));
    const ToolRun again = publish(level);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(again.err.find("a new version of level 1") != std::string::npos) << again.err;
    EXPECT_TRUE(again.out.ends_with("level 1: proven\n")) << again.out;
    const ToolRun updated = run_tool(scratch, {"get", "1", "--server", url});
    EXPECT_EQ(updated.out, canonical(level));

    // The same bytes from another file.
    const std::string copy = scratch / "copy.json";
    write_bytes(copy, walk_level(7));
    const ToolRun duplicate = publish(copy, {"--no-wait"});
    EXPECT_EQ(duplicate.status, 1);
    EXPECT_EQ(duplicate.err,
              "publish: refused: DuplicateLevel: the same level is published already as level 1\n");
}

TEST_F(PublishToService, AWinningReplayProvesABuiltInLevelAtOnce) {
    const ToolRun run =
        publish("@0", {"--name", "ann", "--replay", std::string(REPLAY_DIR) + "/level-01.replay"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("level 1: proven\n")) << run.out;
    // Proven by the replay that was sent, with no search of the server's own.
    const Answer proof = get(server, "/api/levels/1/replay");
    EXPECT_EQ(proof.body, read_bytes(std::string(REPLAY_DIR) + "/level-01.replay"));
    EXPECT_EQ(get(server, "/api/levels/1").json()["proof"]["frames_searched"], 0);
}
