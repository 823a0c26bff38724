#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture.h"
#include "sim/bodies.h"
#include "sim/collision.h"
#include "sim/player.h"
#include "sim/step_play.h"

namespace {

// Open sky over a floor: the player starts on the floor at (7, 2).
Level open_field() {
    return level_from_map({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..S...........................",
        "##############################",
    });
}

// Hands back the whole set of sounds of a single frame, so a test can tell in which frame a jump
// began.
FrameSounds step(PlayState& play, InputFrame input) {
    FrameSounds sounds;
    EXPECT_TRUE(step_play(play, input, sounds).has_value());
    return sounds;
}

}  // namespace

TEST(Player, StandingStillStaysPut) {
    const Level level = open_field();
    PlayState play = start(level);
    for (int frame = 1; frame <= 5; ++frame) {
        step(play, {});
        EXPECT_EQ(play.player_vel, (Vec2{0, 0}));
        EXPECT_EQ(play.player_pos, (Vec2{72, 252}));
        // 36 by 36 is the size of the player's box.
        EXPECT_EQ(ground_distance(play.tiles, {play.player_pos.x, play.player_pos.y, 36, 36}), 0);
        EXPECT_EQ(play.frame_count, uint32_t(frame));
    }
}

// The rise is the sum of the upward speeds, each half a pixel less than the one before. A plain
// jump starts at 11 and sums 11, 10.5 down to 0.5: 22 frames and 126.5 pixels. Shift alone starts
// at 13, shift with an arrow at 9, the latter trading height for sideways momentum.
TEST(Player, JumpHeightsAndTimes) {
    struct Case {
        const char* name;
        InputFrame keys;
        float rise;
        int rising_frames;
        float dx_per_frame;
    };
    const Case cases[] = {
        {"space", held({Key::space}), 126.5f, 22, 0},
        {"gamepad button", held({Key::pad_a}), 126.5f, 22, 0},
        {"left shift alone", held({Key::left_shift}), 175.5f, 26, 0},
        {"right shift alone", held({Key::right_shift}), 175.5f, 26, 0},
        {"shift and right", held({Key::right_shift, Key::right}), 85.5f, 18, 6},
        {"shift and left", held({Key::left_shift, Key::left}), 85.5f, 18, -6},
        {"shift with both arrows: right shapes the jump, left walks",
         held({Key::left_shift, Key::left, Key::right}), 85.5f, 18, 0},
        {"space and right: a plain jump walking", held({Key::space, Key::right}), 126.5f, 22, 3},
    };
    for (const Case& c : cases) {
        const Level level = open_field();
        PlayState play = start(level);
        // Leaves room on both sides: the longest move is 19 frames of 6 pixels, 114 in all.
        play.player_pos.x = 400;
        const Vec2 from = play.player_pos;
        EXPECT_TRUE(step(play, c.keys).jump) << c.name;
        // Keep the keys held: rising continues while the player moves up.
        float top = play.player_pos.y;
        int frames = 1;
        while (true) {
            const float before = play.player_pos.y;
            step(play, c.keys);
            // The first step that does not rise marks the top; it is not counted in `frames`.
            if (play.player_pos.y >= before) break;
            top = play.player_pos.y;
            ++frames;
        }
        EXPECT_EQ(from.y - top, c.rise) << c.name;
        EXPECT_EQ(frames, c.rising_frames) << c.name;
        // One more than `frames`, because the step that ended the loop moved the player sideways
        // too.
        EXPECT_EQ(play.player_pos.x - from.x, c.dx_per_frame * float(frames + 1)) << c.name;
    }
}

TEST(Player, HeldJumpWaitsForTheCooldown) {
    // A ceiling right above the player stops every jump at once, so only the cooldown
    // keeps the player from jumping in every frame.
    const Level level = level_from_map({
        "#####",
        ".S...",
        "#####",
    });
    PlayState play = start(level);
    std::vector<int> jumps;
    for (int frame = 1; frame <= 30; ++frame) {
        if (step(play, held({Key::space})).jump) jumps.push_back(frame);
        EXPECT_EQ(play.player_pos.y, 36);
    }
    EXPECT_EQ(jumps, (std::vector<int>{1, 12, 23}));
}

TEST(Player, HeldJumpJumpsAgainOnLanding) {
    const Level level = open_field();
    PlayState play = start(level);
    std::vector<int> jumps;
    for (int frame = 1; frame <= 100; ++frame) {
        if (step(play, held({Key::space})).jump) jumps.push_back(frame);
    }
    // 22 frames up, 22 down, and the frame that lands exactly; the next one jumps.
    EXPECT_EQ(jumps, (std::vector<int>{1, 46, 91}));
}

TEST(Player, ShiftJumpMomentumLastsUntilLanding) {
    const Level level = open_field();
    PlayState play = start(level);
    step(play, held({Key::left_shift, Key::right}));
    // 3 pixels of walking plus 3 of momentum. The velocity below holds the momentum alone, as
    // walking moves the player without being stored there.
    EXPECT_EQ(play.player_pos.x, 72 + 6);
    EXPECT_EQ(play.player_vel, (Vec2{3, -9}));
    step(play, {});  // arrow released in the air: the momentum alone
    EXPECT_EQ(play.player_pos.x, 72 + 9);
    step(play, held({Key::left}));  // walking against it cancels it out
    EXPECT_EQ(play.player_pos.x, 72 + 9);
    // More than enough to land: the jump rises for 18 frames and takes about as long to come down.
    run(play, 60);
    const float landed_x = play.player_pos.x;
    run(play, 5);
    // Unchanged over five more frames, so landing has ended the momentum.
    EXPECT_EQ(play.player_pos.x, landed_x);
    EXPECT_EQ(play.player_vel.x, 0);
}

TEST(Player, MomentumStopsAtAWall) {
    const Level level = level_from_map({
        "........",
        "........",
        "........",
        "....#...",
        "....#...",
        ".S..#...",
        "########",
    });
    PlayState play = start(level);
    step(play, held({Key::left_shift, Key::right}));
    run(play, 25);  // 3 pixels per frame from x 42
    EXPECT_EQ(play.player_pos.x, 144 - 36);
    EXPECT_EQ(play.player_vel.x, 0);
}

TEST(Player, WalksUpAndDownSlopesWithoutFalling) {
    // '/' rises to the right, '\' falls to the right: a hill two cells wide.
    const Level level = level_from_map({
        "..........",
        "..........",
        "S../\\....",
        "##########",
    });
    PlayState play = start(level);
    play.player_pos.x = 72;
    for (int frame = 0; frame < 12; ++frame) {
        step(play, held({Key::right}));
        EXPECT_EQ(play.player_pos.y, 72 - 3 * (frame + 1)) << frame;
    }
    EXPECT_EQ(play.player_pos, (Vec2{108, 36}));
    // Over the top and down the other side: glued to the surface at every step.
    for (int frame = 0; frame < 24; ++frame) {
        step(play, held({Key::right}));
        EXPECT_LT(ground_distance(play.tiles, {play.player_pos.x, play.player_pos.y, 36, 36}), 1)
            << frame;
    }
    EXPECT_EQ(play.player_pos, (Vec2{180, 72}));
}

TEST(Player, WalkingOffALedgeFalls) {
    const Level level = level_from_map({
        "......",
        "S.....",
        "##....",
        "######",
    });
    PlayState play = start(level);
    run(play, 24, held({Key::right}));  // 72 pixels: the box has left the ledge
    EXPECT_GT(ground_distance(play.tiles, {play.player_pos.x, play.player_pos.y, 36, 36}), 1);
    const float y = play.player_pos.y;
    run(play, 1);
    EXPECT_GT(play.player_pos.y, y);
}

TEST(Player, LandingUnderALowBlockLeavesOnlyRoundingInIt) {
    // The grid is row 0's seven columns wide, so the floor is the solid outside below the
    // last row (y 288); a block hangs one cell above it at column 2.
    const Level level = level_from_map({
        "S......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        "..#....",
        "..........",
    });
    PlayState play = start(level);
    // Falling 13 from a position with a fraction finer than the float steps at the
    // landing's destination (y 264), which rounds.
    play.player_pos = {111, 251.000229f};
    play.player_vel = {0, 12.5f};
    step(play, held({Key::left}));
    // The landing is the position plus the displacement shortened by the overlap, both
    // sums rounded: it ends a float step short of the floor, standing.
    EXPECT_EQ(play.player_pos, (Vec2{108, std::nextafter(252.0f, 0.0f)}));
    EXPECT_EQ(ground_distance(play.tiles, player_box(play)), 0);
    // Walking on: gravity's half pixel puts the destination in the bottom row, so the
    // block above is not among the cells the move looks at, and the box goes under it by
    // that float step. It touches the block; it has not entered it.
    step(play, held({Key::left}));
    EXPECT_EQ(play.player_pos, (Vec2{105, std::nextafter(252.0f, 0.0f)}));
    EXPECT_TRUE(box_in_block(play.tiles, player_box(play)));
    EXPECT_FALSE(box_sunk_into_block(play.tiles, player_box(play)));
    // Jumping, the move's cells take in the block, which pushes the box back out beside
    // it: the jump rises clear of the block.
    step(play, held({Key::left, Key::space}));
    EXPECT_EQ(play.player_pos, (Vec2{108, std::nextafter(252.0f, 0.0f) - 11}));
    EXPECT_FALSE(box_in_block(play.tiles, player_box(play)));
}

TEST(Player, ThornsHurtOncePerSixtyFrames) {
    const Level level = level_from_map({
        "S...",
        "##^#",
    });
    PlayState play = start(level);
    run(play, 1);
    EXPECT_EQ(play.health, 3);  // columns 0 and 1 are checked from column 0
    // From column 1 the thorns in column 2 hurt, though the box does not reach them.
    play.player_pos.x = 36;
    run(play, 1);
    EXPECT_EQ(play.health, 2);
    EXPECT_EQ(play.invulnerable_frames, 60);
    run(play, 59);
    EXPECT_EQ(play.health, 2);
    EXPECT_EQ(play.invulnerable_frames, 1);
    run(play, 1);
    EXPECT_EQ(play.health, 1);
}

namespace {

Level kitty_level(std::initializer_list<std::string_view> map) {
    Level level = level_from_map(map);
    level.player_type = PlayerKind::kitty;
    return level;
}

}  // namespace

TEST(Kitty, ClingsAndClimbsAWall) {
    const Level level = kitty_level({
        "......",
        "......",
        "...S#.",
        "....#.",
        "....#.",
        "######",
    });
    PlayState play = start(level);
    run(play, 10);
    EXPECT_EQ(play.player_pos, (Vec2{108, 72}));  // clinging in the air: no fall
    EXPECT_EQ(play.player_vel.y, 0);
    for (int frame = 1; frame <= 6; ++frame) {
        step(play, held({Key::up}));
        EXPECT_EQ(play.player_pos.y, 72 - 6 * frame);
    }
    // At the top of the wall the box no longer touches it: gravity takes over again.
    step(play, held({Key::up}));
    EXPECT_EQ(play.player_pos.y, 36.5f);
    step(play, held({Key::down}));
    EXPECT_EQ(play.player_pos.y, 42.5f);
    step(play, held({Key::up, Key::down}));  // up wins
    EXPECT_EQ(play.player_pos.y, 36.5f);
}

TEST(Kitty, WallTestAtTheLevelsEdges) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> map;
        bool wall;
    };
    const Case cases[] = {
        {"column 0 finds no wall on the left", {"S..", "...", "###"}, false},
        {"the right edge of the level is a wall", {"..S", "...", "###"}, true},
        {"a wall on the left", {"#S.", "...", "###"}, true},
        {"a slope is not climbable", {"/S.", "...", "###"}, false},
        {"a wall beside the box's lower half", {"...", "#S.", "#.."}, true},
    };
    for (const Case& c : cases) {
        const Level level = kitty_level(c.map);
        const PlayState play = start(level);
        EXPECT_EQ(kitty_touches_wall(play), c.wall) << c.name;
    }
    const Level level = kitty_level({"#..", "...", "###"});
    PlayState play = start(level);
    play.player_pos = {36.5f, 0};  // half a pixel from the wall still touches it
    EXPECT_TRUE(kitty_touches_wall(play));
    play.player_pos = {37, 0};
    EXPECT_FALSE(kitty_touches_wall(play));
}

TEST(Kitty, WalksTwiceAsFastAndNeverJumps) {
    const Level level = kitty_level({
        "........",
        "S.......",
        "########",
    });
    PlayState play = start(level);
    EXPECT_FALSE(run(play, 1, held({Key::right, Key::left_shift, Key::pad_a})));
    EXPECT_EQ(play.player_pos, (Vec2{6, 36}));
}

TEST(Kitty, ClawsStrikeEveryThirtyOneFrames) {
    const Level level = kitty_level({
        "........",
        "S.......",
        "########",
    });
    PlayState play = start(level);
    std::vector<int> strikes;
    for (int frame = 1; frame <= 70; ++frame) {
        run(play, 1, held({Key::space}));
        if (play.action_timer == 30) strikes.push_back(frame);
    }
    EXPECT_EQ(strikes, (std::vector<int>{1, 32, 63}));
}

TEST(Kitty, ClawsDestroyAnyKindInFront) {
    struct Case {
        EnemyKind kind;
        Facing facing;
        uint16_t col;
        bool destroyed;
    };
    const Case cases[] = {
        {EnemyKind::armored_jumper, Facing::right, 3, true},
        {EnemyKind::turret, Facing::right, 3, true},
        {EnemyKind::armored_crawler, Facing::left, 1, true},
        {EnemyKind::armored_crawler, Facing::right, 1, false},  // behind the kitty
        {EnemyKind::crawler, Facing::right, 4, false},          // out of reach
    };
    for (const Case& c : cases) {
        Level level = kitty_level({
            "......",
            "..S...",
            "######",
        });
        level.start_facing = c.facing;
        level.enemies = {{{1, c.col}, c.kind}};
        PlayState play = start(level);
        freeze_enemies(play);
        run(play, 1, held({Key::space}));
        EXPECT_EQ(play.enemies.size(), 1u);
        run(play, 1, held({Key::space}));
        EXPECT_EQ(play.enemies.empty(), c.destroyed) << int(c.kind) << " col " << c.col;
        EXPECT_EQ(play.health, 3);
    }
}
