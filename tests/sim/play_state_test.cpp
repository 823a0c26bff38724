/*
 * Builds play states from small drawn maps and enemies straight from make_enemy, then compares
 * their fields with worked values. No step is ever run, so the numbers are those in force before
 * the first frame. Cells are given as row then column while positions are x then y, so the two
 * orders swap between input and expectation.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "sim/play_state.h"

TEST(BuildPlayState, TakesTheLevelsStartAndSettings) {
    Level level = level_from_map({
        "..c...",
        ".S..f.",
        "###t##",
    });
    level.start_facing = Facing::left;
    level.player_type = PlayerKind::kitty;
    // Zero is a timer that is present, not a missing one; the checks below need both has_value and
    // the value to tell it from a level without a timer.
    level.timer = 0;
    const PlayState play = start(level);
    EXPECT_EQ(play.player_pos, (Vec2{36, 36}));
    EXPECT_EQ(play.player_vel, (Vec2{0, 0}));
    EXPECT_EQ(play.health, 3);
    EXPECT_EQ(play.facing, Facing::left);
    EXPECT_EQ(play.player_kind, PlayerKind::kitty);
    ASSERT_TRUE(play.timer.has_value());
    EXPECT_EQ(*play.timer, 0);
    EXPECT_FALSE(play.won || play.over);
    // The owned lists hold exactly the level's entries, in file order.
    ASSERT_EQ(play.enemies.size(), 2u);
    // Capacity equal to size shows the list was allocated for exactly the level's entries, with no
    // spare room.
    EXPECT_EQ(play.enemies.capacity(), 2u);
    EXPECT_EQ(play.enemies[0].kind, EnemyKind::flyer);
    EXPECT_EQ(play.enemies[1].kind, EnemyKind::turret);
    EXPECT_EQ(play.carrots, (std::vector<GridPos>{{0, 2}}));
    EXPECT_EQ(play.carrots.capacity(), 1u);
    EXPECT_TRUE(play.shots.empty());
    EXPECT_TRUE(play.beams.empty());
}

TEST(BuildPlayState, EmptyListsAndAbsentParts) {
    const Level level = level_from_map({"S."});
    const PlayState play = start(level);
    EXPECT_TRUE(play.enemies.empty());
    EXPECT_EQ(play.enemies.capacity(), 0u);
    EXPECT_TRUE(play.carrots.empty());
    EXPECT_EQ(play.carrots.capacity(), 0u);
    EXPECT_TRUE(play.finish_dialogue.lines.empty());
    EXPECT_FALSE(play.finish_dialogue.blocks_play);
    EXPECT_FALSE(play.timer.has_value());
}

// The data pointers are compared, not the text: the play state only views the level's lines, so
// the level must outlive it and its line lists must not be reallocated meanwhile.
TEST(BuildPlayState, DialoguesViewTheLevelsLines) {
    Level level = level_from_map({"S."});
    level.start_dialogue = {{"hello", std::nullopt}, {"there", GridPos{0, 1}}};
    level.finish_dialogue = {{"bye", std::nullopt}};
    const PlayState play = start(level);
    ASSERT_EQ(play.dialogue.lines.size(), 2u);
    EXPECT_EQ(play.dialogue.lines.data(), level.start_dialogue.data());
    EXPECT_EQ(play.dialogue.shown_chars, 0u);
    EXPECT_TRUE(play.dialogue.blocks_play);
    ASSERT_EQ(play.finish_dialogue.lines.size(), 1u);
    EXPECT_FALSE(play.finish_dialogue.blocks_play);
}

TEST(MakeEnemy, KindStateAndPosition) {
    // Column 5 gives x = 5 * 36 = 180 and row 2 gives y = 2 * 36 = 72; the anchor lies 28 right of
    // and 18 below that corner, at (208, 90).
    const Enemy flyer = make_enemy(EnemyKind::flyer, {2, 5}, 0);
    EXPECT_EQ(flyer.pos, (Vec2{180, 72}));
    EXPECT_EQ(flyer.prev_pos, flyer.pos);
    EXPECT_EQ(flyer.state.flyer.anchor, (Vec2{208, 90}));
    EXPECT_EQ(flyer.speed, -2);
    EXPECT_FALSE(flyer.active || flyer.landed || flyer.dead);

    const Enemy armored = make_enemy(EnemyKind::armored_flyer, {0, 0}, 0);
    EXPECT_EQ(armored.state.flyer.anchor, (Vec2{28, 18}));

    const Enemy boss = make_enemy(EnemyKind::boss, {1, 1}, 0);
    EXPECT_EQ(boss.state.boss.hp, 5u);
    EXPECT_EQ(boss.state.boss.shot_cooldown, 120u);
    EXPECT_EQ(boss.state.boss.beam_cooldown, 180u);
    EXPECT_EQ(boss.state.boss.stun, 0u);
    EXPECT_FALSE(boss.state.boss.beam_flip);

    // The last argument ends up in spawn_delay alone; the cooldown stays at its own starting 120.
    const Enemy turret = make_enemy(EnemyKind::turret, {1, 1}, 60);
    EXPECT_EQ(turret.state.turret.cooldown, 120u);
    EXPECT_EQ(turret.state.turret.aim, 0);
    EXPECT_EQ(turret.spawn_delay, 60u);
}

TEST(MakeEnemy, CellToPixelsWrapsInSixteenBits) {
    // Row 1821: 1821 * 36 = 65556, which wraps to 20; column 1822 wraps to 56.
    const Enemy crawler = make_enemy(EnemyKind::crawler, {1821, 1822}, 0);
    EXPECT_EQ(crawler.pos, (Vec2{56, 20}));
}
