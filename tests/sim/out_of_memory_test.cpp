// A step whose list cannot grow reports OutOfMemory instead of ending the process. Its own
// program, since it replaces the global allocator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "fixture.h"
#include "sim/step_play.h"

namespace {
bool refuse_allocations = false;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (refuse_allocations) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(StepPlay, AListThatCannotGrowIsOutOfMemory) {
    const Level level = level_from_map({
        "P....T",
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
        "P....T",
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
