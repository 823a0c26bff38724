/*
 * Checks what whole frames do to the level's goals: collecting carrots, spawning enemies by the
 * clock, and winning or losing. Each test starts a small map, often changes the player's position
 * or health by hand, and advances with run up to the exact frame where the result is due. Since a
 * level without a finish, a timer or living enemies counts as won, several tests add a far finish
 * cell to keep it going.
 */
#include <gtest/gtest.h>

#include "fixture.h"

TEST(Carrots, EachAddsAPointEvenAtFullHealth) {
    Level level = level_from_map({
        "Sc..",
        ".c..",
        "####",
    });
    PlayState play = start(level);
    // The player covers x from 20 to 56 and y from 18 to 54, which reaches into both rows of
    // column 1. One frame has to collect both carrots, 3 + 2 = 5.
    play.player_pos = {20, 18};  // overlapping both carrots in column 1
    run(play, 1);
    EXPECT_EQ(play.health, 5);
    EXPECT_TRUE(play.carrots.empty());
}

// The player's right edge is at 36, exactly where column 1 begins, and collecting needs an
// overlap.
TEST(Carrots, TouchingEdgesCollectNothing) {
    const Level level = level_from_map({
        "Sc..",
        "####",
    });
    PlayState play = start(level);
    run(play, 1);
    EXPECT_EQ(play.health, 3);
    EXPECT_EQ(play.carrots.size(), 1u);
}

TEST(Carrots, HealthStopsAt255) {
    Level level = level_from_map({
        "Sc..",
        "####",
    });
    level.finish = {{0, 3}};  // not won by clearing
    PlayState play = start(level);
    play.health = 255;
    // One pixel of overlap is enough. The carrot is used up even though it can add nothing.
    play.player_pos.x = 1;
    run(play, 1);
    EXPECT_EQ(play.health, 255);
    EXPECT_TRUE(play.carrots.empty());
    EXPECT_FALSE(play.over);
}

TEST(TimedSpawns, AppearAfterTheirSecondAndStayFrozenForSixtyFrames) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    level.finish = {{0, 9}};  // keeps the level from being won by clearing
    level.timed_spawns = {{2, {{0, 4}, EnemyKind::jumper}}};
    PlayState play = start(level);
    // A record for second s is due at frame s * 60 + 60, here 180, and the enemy appears in the
    // frame after.
    run(play, 180);
    EXPECT_TRUE(play.enemies.empty());
    run(play, 1);
    ASSERT_EQ(play.enemies.size(), 1u);
    EXPECT_EQ(play.enemies[0].kind, EnemyKind::jumper);
    EXPECT_EQ(play.enemies[0].pos, (Vec2{144, 0}));
    // The frame that spawns the enemy does not count its delay down yet, so 60 more frames are
    // needed to reach 0 and another one to wake it.
    EXPECT_EQ(play.enemies[0].spawn_delay, 60u);
    EXPECT_TRUE(play.timed_spawns.empty());
    run(play, 60);  // frames 182 to 241
    EXPECT_EQ(play.enemies[0].spawn_delay, 0u);
    EXPECT_FALSE(play.enemies[0].active);
    run(play, 1);  // frame 242
    EXPECT_TRUE(play.enemies[0].active);
}

TEST(TimedSpawns, DueRecordsSpawnInListOrder) {
    struct Case {
        const char* name;
        std::vector<uint16_t> seconds;
        std::vector<uint32_t> spawn_frames;  // per record, in list order
    };
    const Case cases[] = {
        {"same second, same frame", {1, 1, 3}, {121, 121, 241}},
        {"sorted", {0, 1}, {61, 121}},
        // Not sorted: each record still spawns when its own time comes.
        {"unsorted", {3, 1, 2}, {241, 121, 181}},
        // The due frame is counted in 16 bits: 1092 * 60 + 60 = 65580 wraps to 44.
        {"wrapping second", {1092}, {45}},
    };
    for (const Case& c : cases) {
        Level level = level_from_map({
            "S.........",
            "##########",
        });
        level.finish = {{0, 9}};
        for (size_t i = 0; i < c.seconds.size(); ++i) {
            // Each record gets its own column, so a spawned enemy can be traced back to its place
            // in the list.
            level.timed_spawns.push_back(
                {c.seconds[i], {{0, uint16_t(2 + i)}, EnemyKind::crawler}});
        }
        PlayState play = start(level);
        // 0 stands for a record that has not spawned, as frames are counted from 1.
        std::vector<uint32_t> spawned(c.seconds.size(), 0);
        std::vector<uint16_t> order;
        for (uint32_t frame = 1; frame <= 250; ++frame) {
            const size_t before = play.enemies.size();
            run(play, 1);
            for (size_t i = before; i < play.enemies.size(); ++i) {
                // Read in the spawning frame, while the enemy is still frozen on its cell: x = 108
                // gives 108 / 36 - 2 = 1, the second record.
                const size_t record = play.enemies[i].pos.x / 36 - 2;
                spawned[record] = frame;
                order.push_back(uint16_t(record));
            }
        }
        EXPECT_EQ(spawned, c.spawn_frames) << c.name;
        // Within one frame, list order.
        for (size_t i = 1; i < order.size(); ++i) {
            // Records from different frames may come in any order, so just neighbours from the
            // same frame are compared.
            if (spawned[order[i]] == spawned[order[i - 1]]) {
                EXPECT_LT(order[i - 1], order[i]) << c.name;
            }
        }
    }
}

TEST(LevelEnd, ThreeWaysToWin) {
    struct Case {
        const char* name;
        bool finish;
        // No timer and a timer of 0 are different: without one, time never wins the level.
        std::optional<uint16_t> timer;
        bool enemy;
        uint32_t frames;
        bool won;
    };
    const Case cases[] = {
        {"nothing to do: won at once", false, std::nullopt, false, 1, true},
        {"an enemy asleep far away", false, std::nullopt, true, 100, false},
        {"a timer of 0: won at once", false, 0, true, 1, true},
        {"a timer of 2 before it runs out", false, 2, true, 119, false},
        {"a timer of 2 when it runs out", false, 2, true, 120, true},
        {"a finish out of reach", true, std::nullopt, false, 100, false},
        {"a finish and a timer", true, 1, false, 60, true},
    };
    for (const Case& c : cases) {
        Level level = level_from_map({
            "S..................................",
            "###################################",
        });
        if (c.finish) level.finish = {{0, 30}};
        // At x = 34 * 36 = 1224 the crawler is out of view and stays asleep, but it still counts
        // as an enemy left to clear.
        if (c.enemy) level.enemies = {{{0, 34}, EnemyKind::crawler}};
        level.timer = c.timer;
        PlayState play = start(level);
        // Stopping one frame short pins the win to the exact frame: a timer of 2 must not have
        // ended the level at 119.
        run(play, int(c.frames) - 1);
        EXPECT_FALSE(play.over) << c.name;
        run(play, 1);
        EXPECT_EQ(play.won, c.won) << c.name;
        EXPECT_EQ(play.over, c.won) << c.name;
    }
}

TEST(LevelEnd, TwoMinuteCountdownEndsAtFrame7200) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    // 120 seconds at 60 frames each make 7200.
    level.timer = 120;
    level.enemies = {{{0, 9}, EnemyKind::turret}};
    PlayState play = start(level);
    // Its shots could otherwise end the level in defeat long before the timer does.
    freeze_enemies(play);  // the turret holds its fire
    run(play, 7199);
    EXPECT_FALSE(play.over);
    run(play, 1);
    EXPECT_TRUE(play.won && play.over);
}

TEST(LevelEnd, FinishCellsAndDefeat) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    // The cell begins at x = 36. At x = 0 the player's right edge just touches it, and at x = 1 it
    // overlaps by one pixel.
    level.finish = {{0, 1}};
    struct Case {
        const char* name;
        float player_x;
        uint8_t health;
        bool over;
        bool won;
    };
    const Case cases[] = {
        {"touching the finish cell's edge", 0, 3, false, false},
        {"overlapping it", 1, 3, true, true},
        {"losing the last point away from it", 0, 0, true, false},
        // The finish check comes after the defeat check.
        {"losing the last point on it", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        PlayState play = start(level);
        play.player_pos.x = c.player_x;
        play.health = c.health;
        run(play, 1);
        EXPECT_EQ(play.over, c.over) << c.name;
        EXPECT_EQ(play.won, c.won) << c.name;
    }
}

TEST(LevelEnd, DefeatAfterAWinClearsItAgain) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    level.finish = {{0, 8}};
    PlayState play = start(level);
    // Starts as if already won. The end checks still run in such a frame, and with no health left
    // the defeat takes the win back; the finish in column 8 is too far off to grant it again.
    play.won = play.over = true;
    play.health = 0;
    run(play, 1);
    EXPECT_TRUE(play.over);
    EXPECT_FALSE(play.won);
}

TEST(LevelEnd, ClearingTheLastEnemyWins) {
    Level level = level_from_map({
        "..S..",
        ".....",
        ".....",
        "..k..",
        "#####",
    });
    PlayState play = start(level);
    freeze_enemies(play);
    // The player falls 72 pixels onto the crawler. The loop stops with the frame that ends the
    // level, and by then the dead crawler must already be gone from the list.
    for (int frame = 0; frame < 20 && !play.over; ++frame)
        run(play, 1);
    EXPECT_TRUE(play.enemies.empty());
    EXPECT_TRUE(play.won && play.over);
}
