// A step whose list cannot grow reports OutOfMemory instead of ending the process. Its own
// program, since it replaces the global allocator.

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "fixture.h"
#include "sim/step_play.h"

TEST(StepPlay, AListThatCannotGrowIsOutOfMemory) {
    const Level level = level_from_map({
        "S....t",
        "######",
    });
    PlayState play = start(level);
    play.enemies[0].state.turret.cooldown = 0;  // fires in this step, into an empty list
    FrameSounds sounds;
    refuse_allocations = true;
    const Result<void> stepped = step_play(play, {}, sounds);
    refuse_allocations = false;
    ASSERT_FALSE(stepped.has_value());
    EXPECT_EQ(stepped.error(), Error::OutOfMemory);
}

TEST(StepPlay, AListWithRoomNeedsNoAllocation) {
    const Level level = level_from_map({
        "S....t",
        "######",
    });
    PlayState play = start(level);
    play.shots.reserve(8);
    play.enemies[0].state.turret.cooldown = 0;
    FrameSounds sounds;
    refuse_allocations = true;
    const Result<void> stepped = step_play(play, {}, sounds);
    refuse_allocations = false;
    EXPECT_TRUE(stepped.has_value());
    EXPECT_EQ(play.shots.size(), 1u);
}
