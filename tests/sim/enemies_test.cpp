/*
 * Checks how enemies wake, move and attack, and how their shots and beams reach the player. Most
 * tests build a small map, start a play and call one step function directly: step_enemies,
 * step_shots or step_beams. Since the other steps do not run then, the player stands still and
 * projectiles stay where they were created, which makes exact positions and frame counts possible.
 * Positions are in pixels with y growing downwards, and a map cell is 36 pixels wide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "maths/trig.h"
#include "sim/enemies.h"
#include "sim/projectiles.h"

namespace {

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Runs only the enemy step, `frames` times.
void step_enemies_for(PlayState& play, int frames) {
    for (int i = 0; i < frames; ++i)
        step_enemies(play);
}

}  // namespace

TEST(Enemies, SleepUntilTheyComeIntoView) {
    Level level = level_from_map({
        "S.........................................k......",
        "................................................",
        "################################################",
    });
    PlayState play = start(level);
    const Vec2 spawned = play.enemies[0].pos;
    run(play, 100);
    EXPECT_FALSE(play.enemies[0].active);
    EXPECT_EQ(play.enemies[0].pos, spawned);  // neither falls nor walks
    // The camera follows the player there: the canvas's right edge passes x = 1512.
    play.player_pos.x = 1090;
    // The view reaches 432 pixels to either side of the player's centre: 1090 + 18 + 432 = 1540,
    // past the enemy's left edge.
    run(play, 1);
    EXPECT_TRUE(play.enemies[0].active);
    // The enemy already moves in the frame that wakes it.
    EXPECT_NE(play.enemies[0].pos, spawned);
    // Awake for good, even out of view.
    run(play, 5);
    EXPECT_TRUE(play.enemies[0].active);
}

TEST(Enemies, ActivationSquareIsWhatTheCanvasShows) {
    // A level smaller than the canvas: no clamping, the square of the canvas's edge is
    // centred on the player's centre (18, 18), from -414 to 450 on both axes.
    Level level = level_from_map({
        "S.........",
        "..........",
    });
    PlayState play = start(level);
    struct Case {
        Vec2 enemy_at;
        bool wakes;
    };
    // The crawler's box is 36 by 36, so at -449 its far edge is at -413, one pixel inside the
    // square, while at -450 it ends at -414 and merely touches.
    const Case cases[] = {
        {{414, 0}, true}, {{450, 0}, false},  // touching its edge only
        {{0, 449}, true}, {{0, 450}, false}, {{-449, -449}, true}, {{-450, 0}, false},
    };
    for (const Case& c : cases) {
        Enemy enemy = enemy_at(EnemyKind::crawler, 0, 0);
        enemy.pos = c.enemy_at;
        EXPECT_EQ(in_activation_square(play, enemy), c.wakes)
            << c.enemy_at.x << ", " << c.enemy_at.y;
    }
}

TEST(Walkers, TurnAtLedgesInsteadOfFalling) {
    const Level level = level_from_map({
        "..........",
        ".k........",
        "####.#####",
    });
    PlayState play = start(level);
    // Walkers set out to the left at -2; this one is sent right, towards the gap in column 4.
    play.enemies[0].speed = 2;
    float rightmost = 0;
    // 35 steps of 2 lead from x = 36 to 106 and 53 more lead back to x = 0, so 100 frames cover
    // both turns.
    for (int frame = 0; frame < 100; ++frame) {
        step_enemies(play);
        rightmost = std::max(rightmost, play.enemies[0].pos.x);
        ASSERT_EQ(play.enemies[0].pos.y, 36) << frame;
    }
    // The ground ahead of the front edge drops: it turns with the edge 2 short of the gap.
    EXPECT_EQ(rightmost, 106);
    // Walking left it turns at the wrapped-around solid left edge of the level instead.
    EXPECT_GT(play.enemies[0].speed, 0);
}

TEST(Walkers, WalkDownASlope) {
    const Level level = level_from_map({
        "..........",
        "k.........",
        "#\\........",
        "##########",
    });
    PlayState play = start(level);
    play.enemies[0].speed = 2;
    step_enemies_for(play, 60);
    // 60 steps of 2 make 120, so no frame was lost on the slope, and y = 72 puts the feet on the
    // lower floor at 108. If the slope were taken for a ledge, the speed would have flipped.
    EXPECT_EQ(play.enemies[0].pos, (Vec2{120, 72}));
    EXPECT_EQ(play.enemies[0].speed, 2);
}

// Sideways movement waits for the first landing, so x must stay at 72 for as long as `landed` is
// false.
TEST(Walkers, FallStraightDownUntilTheyLand) {
    const Level level = level_from_map({
        ".....",
        "..k..",
        ".....",
        ".....",
        "#####",
    });
    PlayState play = start(level);
    step_enemies_for(play, 10);
    EXPECT_EQ(play.enemies[0].pos.x, 72);
    EXPECT_GT(play.enemies[0].pos.y, 36);
    EXPECT_FALSE(play.enemies[0].landed);
    step_enemies_for(play, 20);
    EXPECT_TRUE(play.enemies[0].landed);
    EXPECT_EQ(play.enemies[0].pos.y, 108);
    // The fall is over before these 20 frames are, and the ones left are spent walking.
    EXPECT_LT(play.enemies[0].pos.x, 72);  // now walking left
}

TEST(Walkers, PassThroughEachOther) {
    const Level level = level_from_map({
        "..........",
        "..k..K....",
        "##########",
    });
    PlayState play = start(level);
    play.enemies[0].speed = 2;
    step_enemies_for(play, 40);
    // After 40 steps the first walker is at 72 + 80 = 152. The second set out from 180, so it has
    // to have come left past that point, through the first.
    EXPECT_GT(play.enemies[0].pos.x, play.enemies[1].pos.x);
}

TEST(Walkers, TurnAtWalls) {
    const Level level = level_from_map({
        "..........",
        "#..k......",
        "##########",
    });
    PlayState play = start(level);
    step_enemies_for(play, 36);  // 72 pixels left to the wall
    EXPECT_EQ(play.enemies[0].pos.x, 36);
    EXPECT_EQ(play.enemies[0].speed, -2);
    // The turn costs a frame: the blocked step leaves x alone and flips the speed, and walking
    // goes on in the frame after.
    step_enemies_for(play, 1);  // blocked: turns
    EXPECT_EQ(play.enemies[0].pos.x, 36);
    EXPECT_EQ(play.enemies[0].speed, 2);
}

TEST(Hoppers, HopAsSoonAsTheyLand) {
    const Level level = level_from_map({
        "..........",
        "..........",
        "..........",
        "..........",
        ".......j..",
        "##########",
    });
    PlayState play = start(level);
    const float ground_y = play.enemies[0].pos.y;
    float top = ground_y;
    int first_landing = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        step_enemies(play);
        top = std::min(top, play.enemies[0].pos.y);
        // The hop is launched at the end of frame 1, which therefore still shows the ground
        // height. Leaving out the first frames makes a match mean that the hopper has come back
        // down.
        if (frame > 2 && first_landing == 0 && play.enemies[0].pos.y == ground_y) {
            first_landing = frame;
        }
    }
    // Lifted off at the end of frame 1 with -11: up 10.5 + 10 + ... + 0.5.
    EXPECT_EQ(ground_y - top, 115.5f);
    // Frame 1 launches, 21 frames rise and 22 lead back: one at speed 0 at the top and 21 falling.
    // The rise of 115.5 from y = 144 tops out at 28.5, so the level's edge does not cut it short.
    EXPECT_EQ(first_landing, 1 + 21 + 22);
    EXPECT_EQ(play.enemies[0].pos.x, 7 * 36 - 2 * 60);  // 2 pixels left in every frame
}

// The 2 pixels per frame to the left also wait for the first landing: after 8 frames x is still 3
// * 36 = 108.
TEST(Hoppers, FallStraightUntilTheyFirstLand) {
    const Level level = level_from_map({
        "...j.",
        ".....",
        "#####",
    });
    PlayState play = start(level);
    step_enemies_for(play, 8);  // 0.5 + 1 + ... + 4 = 18
    EXPECT_EQ(play.enemies[0].pos, (Vec2{108, 18}));
    EXPECT_FALSE(play.enemies[0].landed);
}

namespace {

// `flyer` picks the kind: 'a' the aggressive one, 'F' the armored one, and any other letter the
// plain flyer.
Level flyer_field(char flyer) {
    Level level = level_from_map({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "..S.....................................",
        "########################################",
    });
    // Row 7, column 12 puts the corner at (432, 252). The box is 56 by 36, so its centre, and with
    // it the anchor, is (460, 270).
    level.enemies = {{{7, 12}, EnemyKind::flyer}};
    if (flyer == 'a') level.enemies[0].type = EnemyKind::aggressive_flyer;
    if (flyer == 'F') level.enemies[0].type = EnemyKind::armored_flyer;
    return level;
}

}  // namespace

TEST(Flyers, GuardTheirHome) {
    for (char kind : {'f', 'F'}) {
        const Level level = flyer_field(kind);
        PlayState play = start(level);
        const Vec2 home = play.enemies[0].pos;  // anchor (460, 270)
        // The player's corner (72, 324) is about 392 from the anchor: it stays home.
        for (int frame = 0; frame < 100; ++frame) {
            step_enemies(play);
            // One step of 1.5 is allowed for, as the flyer need not stop exactly on its home
            // point.
            ASSERT_LE(distance(play.enemies[0].pos, home), 1.5f) << frame;
        }
        // Within 360 of the anchor: it comes at 1.5 pixels per frame.
        play.player_pos = {200, 324};
        // The player's corner is now 260 across and 54 down from the anchor, about 266 away. The
        // flyer steers its centre to the player's, so its own corner heads for (190, 324).
        const Vec2 before = play.enemies[0].pos;
        step_enemies_for(play, 10);
        EXPECT_NEAR(distance(play.enemies[0].pos, before), 15, 0.01);
        EXPECT_LT(distance(play.enemies[0].pos, {218 - 28, 342 - 18}),
                  distance(before, {218 - 28, 342 - 18}));
        // Away again: back home.
        play.player_pos = {72, 324};
        // It is 15 pixels out, so 10 frames at 1.5 bring it home, and the rest show that it stays
        // there.
        step_enemies_for(play, 20);
        EXPECT_LE(distance(play.enemies[0].pos, home), 1.5f);
    }
}

// The player stands where the guarding flyers stayed at home, 392 from the anchor, and this kind
// sets out all the same.
TEST(Flyers, AggressiveFlyerChasesFromAnywhere) {
    const Level level = flyer_field('a');
    PlayState play = start(level);
    const Vec2 target{72 + 18 - 28, 324 + 18 - 18};  // its centre towards the player's
    const float start_distance = distance(play.enemies[0].pos, target);
    step_enemies_for(play, 10);
    EXPECT_NEAR(start_distance - distance(play.enemies[0].pos, target), 15, 0.01);
}

// The cooldown first runs down from 120, and the shot comes with the update after that, so each
// shot takes 121 updates.
TEST(Turret, AimsAndFiresEvery121Updates) {
    const Level level = level_from_map({
        "........",
        "S.....t.",
        "########",
    });
    PlayState play = start(level);
    step_enemies_for(play, 120);
    EXPECT_TRUE(play.shots.empty());
    // The aim follows the player during the cooldown as well, before anything is fired. The player
    // is straight to the left, an angle of pi.
    EXPECT_FLOAT_EQ(play.enemies[0].state.turret.aim, std::numbers::pi_v<float>);
    step_enemies_for(play, 1);
    ASSERT_EQ(play.shots.size(), 1u);
    EXPECT_EQ(play.shots[0].pos, (Vec2{6 * 36 + 18, 54}));
    // Compared with a tolerance, because the sine and cosine of a float pi are not exact.
    EXPECT_NEAR(play.shots[0].vel.x, -4, 1e-5);
    EXPECT_NEAR(play.shots[0].vel.y, 0, 1e-5);
    EXPECT_FALSE(play.shots[0].homing);
    step_enemies_for(play, 120);
    EXPECT_EQ(play.shots.size(), 1u);
    step_enemies_for(play, 1);
    EXPECT_EQ(play.shots.size(), 2u);
}

// The speed grows by 0.3 per frame: 16 * 0.3 = 4.8, and the 17th frame would make it 5.1 but is
// held at 5.
TEST(Shots, HomingShotReachesTopSpeedAfter17Frames) {
    const Level level = level_from_map({
        "..............................",
        "..............................",
        "..............................",
        "S.............................",
    });
    PlayState play = start(level);
    play.shots.push_back({{900, 126}, {0, 0}, 0, true});  // level with the player's centre
    float speed = 0;
    for (int frame = 1; frame <= 17; ++frame) {
        step_shots(play);
        speed = std::hypot(play.shots[0].vel.x, play.shots[0].vel.y);
        if (frame == 16) {
            EXPECT_NEAR(speed, 4.8f, 1e-4);
        }
    }
    EXPECT_NEAR(speed, 5, 1e-5);
    EXPECT_FLOAT_EQ(play.shots[0].angle, std::numbers::pi_v<float>);
}

TEST(Shots, HitThePlayerOrTheGrid) {
    const Level level = level_from_map({
        "......",
        "S...#.",
        "######",
    });
    struct Case {
        const char* name;
        uint8_t invulnerable;
        Shot shot;
        uint8_t health;
        size_t shots_left;
    };
    // The player covers x from 0 to 36. A shot is tested as a point after its move: 40 - 4 = 36
    // still hits the edge, 41 - 4 = 37 does not. The wall starts at 144, which 140 + 4 just
    // reaches, and 1 - 2 = -1 is above the level.
    const Case cases[] = {
        {"on the player's far edge", 0, {{40, 50}, {-4, 0}, 0, false}, 2, 0},
        {"just short of the player's edge", 0, {{41, 50}, {-4, 0}, 0, false}, 3, 1},
        {"through an invulnerable player", 5, {{40, 50}, {-4, 0}, 0, false}, 3, 1},
        {"into a wall", 0, {{140, 50}, {4, 0}, 0, false}, 3, 0},
        {"out of the level at the top", 0, {{100, 1}, {0, -2}, 0, false}, 3, 0},
    };
    for (const Case& c : cases) {
        PlayState play = start(level);
        play.invulnerable_frames = c.invulnerable;
        play.shots = {c.shot};
        step_shots(play);
        EXPECT_EQ(play.health, c.health) << c.name;
        EXPECT_EQ(play.shots.size(), c.shots_left) << c.name;
    }
}

TEST(Shots, InvulnerablePlayerIsFlownThroughUntilAWall) {
    const Level level = level_from_map({
        "..........",
        "..S....#..",
        "##########",
    });
    PlayState play = start(level);
    play.invulnerable_frames = 60;
    play.shots = {{{10, 50}, {4, 0}, 0, false}};
    int frames = 0;
    // The shot crosses the player, x from 72 to 108, in frames 16 to 24 without being used up. The
    // limit of 100 ends the loop if the wall fails to stop it.
    while (!play.shots.empty() && frames < 100) {
        step_shots(play);
        ++frames;
    }
    EXPECT_EQ(play.health, 3);
    EXPECT_EQ(frames, 61);  // 10 + 4 * 61 = 254 lies in the wall from 252 on
}

TEST(Beams, WarnThenSweep) {
    const Level level = level_from_map({
        "..........",
        "..........",
        "S.........",
    });
    PlayState play = start(level);
    // From the right, pointing straight at the player's centre.
    play.beams = {{{300, 90}, std::numbers::pi_v<float>, 90, 60, 0}};
    for (int frame = 1; frame <= 90; ++frame) {
        step_beams(play);
        ASSERT_EQ(play.health, 3) << frame;
    }
    step_beams(play);
    EXPECT_EQ(play.health, 2);
    int frames = 91;
    while (!play.beams.empty()) {
        // Takes away the protection left by the last hit, so the beam can strike in each frame.
        // Hits must not use it up: it ends after 90 frames of delay and 60 of lifetime, 150 in
        // all.
        play.invulnerable_frames = 0;
        step_beams(play);
        ++frames;
    }
    EXPECT_EQ(frames, 150);
}

TEST(Beams, ReachThroughWallsAtAnyDistance) {
    const Level level = level_from_map({
        "S.#.....................",
    });
    PlayState play = start(level);
    // With a delay of 0 it strikes in the first step. The wall in column 2 lies between its origin
    // and the player.
    play.beams = {{{800, 18}, std::numbers::pi_v<float>, 0, 60, 0}};
    step_beams(play);
    EXPECT_EQ(play.health, 2);
    // Pointing the other way it misses.
    play = start(level);
    // A beam is a ray and not a line through its origin, so the player behind it is spared.
    play.beams = {{{800, 18}, 0, 0, 60, 0}};
    step_beams(play);
    EXPECT_EQ(play.health, 3);
}

namespace {

Level boss_level() {
    Level level = level_from_map({
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "..............................", "..............................",
        "S.............................", "##############################",
    });
    // The boss's corner is at (720, 36) and the player stands at (0, 720), down to the left.
    level.enemies = {{{1, 20}, EnemyKind::boss}};
    return level;
}

}  // namespace

TEST(Boss, ShootsFromEachGunInTurnAndNoBeamsAboveThreeHp) {
    const Level level = boss_level();
    PlayState play = start(level);
    const Vec2 boss = play.enemies[0].pos;
    // Five guns on two alternating columns; the sixth entry is the first gun again, to prove that
    // the order wraps round.
    const Vec2 guns[] = {{36, 72}, {180, 144}, {36, 216}, {180, 288}, {36, 360}, {36, 72}};
    for (const Vec2& gun : guns) {
        play.shots.clear();
        step_enemies_for(play, 121);
        ASSERT_EQ(play.shots.size(), 1u);
        EXPECT_EQ(play.shots[0].pos, boss + gun);
        EXPECT_TRUE(play.shots[0].homing);
        EXPECT_EQ(play.shots[0].vel, (Vec2{0, 0}));
    }
    EXPECT_TRUE(play.beams.empty());
    play.enemies[0].state.boss.hp = 4;
    // More than two full beam cooldowns of 181 updates, so a beam would have shown up by now.
    step_enemies_for(play, 400);
    EXPECT_TRUE(play.beams.empty());
}

TEST(Boss, BeamsAlternateSidesAndGunsFromThreeHp) {
    const Level level = boss_level();
    PlayState play = start(level);
    play.enemies[0].state.boss.hp = 3;
    const Vec2 boss = play.enemies[0].pos;
    // The beam cooldown works like the turret's: 180 updates of waiting, then the beam in the next
    // one.
    step_enemies_for(play, 180);
    EXPECT_TRUE(play.beams.empty());
    step_enemies_for(play, 1);
    ASSERT_EQ(play.beams.size(), 1u);
    step_enemies_for(play, 181);
    ASSERT_EQ(play.beams.size(), 2u);
    const Vec2 player_centre = play.player_pos + Vec2{18, 18};
    // Beams leave from the column opposite the shot guns at the same height, which are at (36, 72)
    // and (180, 144).
    const Vec2 origins[] = {boss + Vec2{180, 72}, boss + Vec2{36, 144}};
    const float sides[] = {1, -1};
    for (int i = 0; i < 2; ++i) {
        const Beam& beam = play.beams[i];
        EXPECT_EQ(beam.origin, origins[i]);
        // The player has not moved since the beams were created, so the direction they were aimed
        // by can be worked out again here.
        const float toward =
            trig::atan2(player_centre.y - beam.origin.y, player_centre.x - beam.origin.x);
        // The beam starts 20 degrees to one side of the player. Offset and turn have opposite
        // signs, so it sweeps towards the player and not away.
        EXPECT_FLOAT_EQ(beam.angle, toward - 0.34906584f * sides[i]);
        EXPECT_FLOAT_EQ(beam.turn, sides[i] * std::numbers::pi_v<float> / 180);
        EXPECT_EQ(beam.lifetime, 60u);
        EXPECT_EQ(beam.delay, 90u);
    }
}

// Both cooldowns stand still during the stun and do not run down behind it. Afterwards the first
// shot takes the full 121 updates.
TEST(Boss, DoesNothingWhileStunned) {
    const Level level = boss_level();
    PlayState play = start(level);
    play.enemies[0].state.boss.hp = 3;
    play.enemies[0].state.boss.stun = 240;
    step_enemies_for(play, 240);
    EXPECT_EQ(play.enemies[0].state.boss.stun, 0u);
    EXPECT_EQ(play.enemies[0].state.boss.shot_cooldown, 120u);
    EXPECT_EQ(play.enemies[0].state.boss.beam_cooldown, 180u);
    EXPECT_TRUE(play.shots.empty());
    step_enemies_for(play, 121);
    EXPECT_EQ(play.shots.size(), 1u);
}

// The update that brings the delay to 0 still leaves the enemy frozen, so a delay of 3 means
// waking in the fourth.
TEST(Enemies, TimedSpawnsStayFrozen) {
    const Level level = level_from_map({
        "S....",
        "..k..",
        "#####",
    });
    PlayState play = start(level);
    play.enemies[0].spawn_delay = 3;
    step_enemies_for(play, 3);
    EXPECT_FALSE(play.enemies[0].active);
    EXPECT_EQ(play.enemies[0].spawn_delay, 0u);
    step_enemies_for(play, 1);
    EXPECT_TRUE(play.enemies[0].active);
}
