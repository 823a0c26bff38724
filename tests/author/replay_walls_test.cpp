// Every winning replay, played frame by frame as `tovekin-tool replay` plays it: the level
// is won, and after no frame does the player stand inside a solid block.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "author/script_play.h"
#include "game/play_flow.h"
#include "game/replay_script.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "sim/bodies.h"
#include "sim/collision.h"

namespace {

TEST(Replays, WinWithoutThePlayerEverInsideABlock) {
    for (int level = 1; level <= int(LEVEL_COUNT); ++level) {
        // Files count levels from 1 and the catalogue from 0: level 1 plays "/level-01.replay" on
        // entry 0. The leading slash joins the name to REPLAY_DIR, and the trace skips it with
        // name + 1.
        char name[32];
        std::snprintf(name, sizeof name, "/level-%02d.replay", level);
        SCOPED_TRACE(name + 1);
        std::ifstream file(std::string(REPLAY_DIR) + name);
        std::stringstream text;
        text << file.rdbuf();
        const auto script = parse_replay_script(text.str());
        ASSERT_TRUE(script);
        Result<ParsedLevel> parsed = read_level(catalogue_entry(size_t(level - 1)));
        ASSERT_TRUE(parsed);
        GameState game;
        ASSERT_TRUE(play_level(game, std::move(*parsed), size_t(level - 1)));
        int frames_inside = 0;
        uint64_t first_inside = 0;
        // Counts the bad frames instead of failing on each, so a level gives one message. The old
        // count is 0 only at the first bad frame, which is the one kept; frames without a play are
        // passed over.
        const auto observe = [&](uint64_t frame, const GameState& now) {
            if (!now.play || !box_in_block(now.play->tiles, player_box(*now.play))) return;
            if (frames_inside++ == 0) first_inside = frame;
        };
        ASSERT_TRUE(play_script(game, *script, observe));
        EXPECT_EQ(frames_inside, 0) << "first at frame " << first_inside;
        // Must come before the line below, which reads through play; a failure here also ends the
        // test for the levels after this one.
        ASSERT_TRUE(game.play);
        EXPECT_TRUE(game.play->won);
    }
}

}  // namespace
