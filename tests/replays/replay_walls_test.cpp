// Every winning replay, played frame by frame as `tovekin-tool replay` plays it: the level
// is won, and after no frame does the player stand inside a solid block.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "script_play.h"
#include "sim/bodies.h"
#include "sim/collision.h"

namespace {

TEST(Replays, WinWithoutThePlayerEverInsideABlock) {
    for (int level = 1; level <= 11; ++level) {
        char name[32], built_in[8];
        std::snprintf(name, sizeof name, "/level-%02d.replay", level);
        std::snprintf(built_in, sizeof built_in, "@%d", level - 1);
        SCOPED_TRACE(name + 1);
        const auto script = load_script("replay", std::string(REPLAY_DIR) + name);
        ASSERT_TRUE(script);
        ShellState shell;
        ASSERT_TRUE(start_level_arg(shell, built_in));
        int frames_inside = 0;
        uint64_t first_inside = 0;
        const auto observe = [&](uint64_t frame, const ShellState& now) {
            if (!now.play || !box_in_block(now.play->tiles, player_box(*now.play))) return;
            if (frames_inside++ == 0) first_inside = frame;
        };
        ASSERT_TRUE(play_script(shell, *script, observe));
        EXPECT_EQ(frames_inside, 0) << "first at frame " << first_inside;
        ASSERT_TRUE(shell.play);
        EXPECT_TRUE(shell.play->won);
    }
}

}  // namespace
