/*
 * Pins the two ways a difficulty from 1 to 5 is worked out, each by a table of inputs run through
 * a single call. One goes by the figures of a proof, the other by how many plays cleared the
 * level, where 0 stands for too few plays to tell.
 */
#include <gtest/gtest.h>

#include "proving/proof.h"

namespace {

TEST(Difficulty, FromAProofsFigures) {
    // The figures add up: 90 * 60 frames give 3, and one lost health and 1'000'000 searched frames
    // add one each, making 5. The last row has more of both and still stays at 5.
    const struct {
        ProofFigures figures;
        int difficulty;
    } cases[] = {
        {{.route_frames = 600}, 1},      // a short walk
        {{.route_frames = 30 * 60}, 2},  // half a minute
        {{.route_frames = 90 * 60}, 3},  // a minute and a half
        {{.route_frames = 600, .health_lost = 1}, 2},
        {{.route_frames = 600, .health_lost = 3}, 3},
        {{.route_frames = 600, .frames_searched = 999'999}, 1},
        {{.route_frames = 600, .frames_searched = 1'000'000}, 2},
        {{.route_frames = 600, .frames_searched = 10'000'000}, 3},
        {{.route_frames = 90 * 60, .health_lost = 1, .frames_searched = 1'000'000}, 5},
        {{.route_frames = 90 * 60, .health_lost = 5, .frames_searched = 90'000'000}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.figures.route_frames << " frames, " << c.figures.health_lost
                     << " health lost, " << c.figures.frames_searched << " searched");
        EXPECT_EQ(difficulty_from_proof(c.figures), c.difficulty);
    }
}

TEST(Difficulty, FromTheClearRateOnceALevelHasTwentyPlays) {
    // 16 clears of 20 are 80% and give 1, while 15 are 75% and give 2.
    const struct {
        int64_t plays;
        int64_t clears;
        int difficulty;
    } cases[] = {
        {19, 0, 0},  // too few plays to tell
        {0, 0, 0},
        {20, 16, 1},
        {20, 15, 2},
        {20, 12, 2},
        {20, 8, 3},
        {20, 4, 4},
        {20, 3, 5},
        {20, 0, 5},
        {20, 25, 1},  // more clears than plays counted: every play cleared
        {INT64_MAX, INT64_MAX, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clears << " of " << c.plays);
        EXPECT_EQ(difficulty_from_clear_rate(c.plays, c.clears), c.difficulty);
    }
}

}  // namespace
