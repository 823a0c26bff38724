// sim_version is raised whenever the simulation plays differently. This pins it to what
// the built-in levels' replays do, frame by frame: a change of the simulation that changes
// a trace fails here until sim_version is raised and the new digest pinned beside it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "author/script_play.h"
#include "game/play_flow.h"
#include "game/replay_script.h"
#include "level/read_level.h"
#include "proving_fixtures.h"
#include "sim/sim_version.h"

namespace {

struct PinnedTraces {
    int sim_version;
    uint64_t digest;
};
constexpr PinnedTraces PINNED = {1, 0x9c0cc65db1e5a2c8};

struct Fnv1a {
    uint64_t hash = 0xcbf29ce484222325;
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8)
            hash = (hash ^ (v & 0xff)) * 0x100000001b3;
    }
    void add(float f) { add(uint64_t(std::bit_cast<uint32_t>(f))); }
};

TEST(SimVersion, PinnedToTheTracesOfTheBuiltInReplays) {
    Fnv1a digest;
    for (int n = 1; n <= BUILT_IN_LEVELS; ++n) {
        const auto script = parse_replay_script(built_in_replay(n));
        ASSERT_TRUE(script);
        Result<ParsedLevel> level = read_level(built_in_level(n));
        ASSERT_TRUE(level);
        GameState game;
        ASSERT_TRUE(play_level(game, std::move(*level), size_t(n - 1)));
        const auto observe = [&](uint64_t, const GameState& now) {
            if (!now.play) return;
            const PlayState& p = *now.play;
            digest.add(uint64_t(p.frame_count));
            digest.add(p.player_pos.x);
            digest.add(p.player_pos.y);
            digest.add(p.player_vel.x);
            digest.add(p.player_vel.y);
            digest.add(uint64_t(p.health) << 8 | uint64_t(p.won) << 1 | uint64_t(p.over));
            for (const Enemy& e : p.enemies) {
                digest.add(e.pos.x);
                digest.add(e.pos.y);
            }
            digest.add(uint64_t(p.shots.size()) << 32 | p.beams.size());
        };
        ASSERT_TRUE(play_script(game, *script, observe));
    }
    EXPECT_EQ(digest.hash, PINNED.digest)
        << "the replays play differently: raise sim_version (src/sim/sim_version.h) and pin "
           "the new digest here";
    EXPECT_EQ(sim_version, PINNED.sim_version)
        << "sim_version was raised: pin the digest of the traces beside it";
}

}  // namespace
