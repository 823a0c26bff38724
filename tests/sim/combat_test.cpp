/*
 * Checks what happens when the player and an enemy touch, when the boss is stomped and when health
 * runs out. The contact tests place two boxes by hand, call contact_step once through step_contact
 * and read back the changed play state and the sounds asked for. Position and movement are given
 * separately, so a case fixes exactly which gap closes last. The combat tests further down mostly
 * start from a small map and advance whole frames with run, so that movement, contact and the
 * removal of dead enemies act together.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <optional>

#include "fixture.h"
#include "sim/combat.h"

namespace {

// An open space where contact_step can be tried with hand-placed boxes.
const Level& open_space() {
    // Static storage builds the level once and lets it outlive the PlayState values that meet
    // hands back.
    static const Level level = level_from_map({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    return level;
}

// One contact step after the player moved by `moved`; the sounds it asked for.
FrameSounds step_contact(PlayState& play, Vec2 moved) {
    FrameSounds sounds;
    // The empty third argument gives a stomp the plain bounce of -11, the same as for no keys in
    // BounceIsAFullJumpShapedByTheKeys.
    contact_step(play, moved, {}, sounds);
    return sounds;
}

// The player, just moved by `moved` to `player`, meets one enemy of `kind` that moved from
// `enemy_from` (where it stands still when left out) to `enemy`, in the open space.
struct Encounter {
    PlayerKind player_kind = PlayerKind::nibly;
    EnemyKind kind = EnemyKind::crawler;
    // The position contact_step starts from, with `moved` still to be added: from y = 60 with a
    // move of 10, the feet would end at 60 + 10 + 36 = 106.
    Vec2 player;
    Vec2 moved;
    Vec2 enemy;
    std::optional<Vec2> enemy_from{};
};

struct Outcome {
    PlayState play;
    FrameSounds sounds;
};

Outcome meet(const Encounter& e) {
    Outcome out{start(open_space()), {}};
    out.play.player_kind = e.player_kind;
    out.play.player_pos = e.player;
    Enemy enemy = enemy_at(e.kind, 0, 0);
    // The enemy's own travel runs from prev_pos to pos, so one that stands still gets the same
    // point twice.
    enemy.prev_pos = e.enemy_from.value_or(e.enemy);
    enemy.pos = e.enemy;
    out.play.enemies = {enemy};
    out.sounds = step_contact(out.play, e.moved);
    return out;
}

}  // namespace

// The axis whose gap closes last decides. From (0, 20) moving (10, 10) towards (40, 62), the right
// edge at 36 has 4 to go and the feet at 56 have 6, so the vertical gap closes last: a stomp. From
// (0, 0) towards (42, 40) the gaps are 6 across and 4 down: a side hit. A vertical meeting is a
// stomp just when the player is the upper one; an enemy coming down on the player hurts.
TEST(Contact, StompOrSideHitByWhichGapClosedLast) {
    struct Case {
        const char* name;
        Vec2 player;
        Vec2 moved;
        Vec2 enemy_prev;
        Vec2 enemy;
        bool stomp;
        // Solves lifted_to + moved.y + 36 = the enemy's top; in the last case 90 + 4 + 36 = 130.
        float lifted_to = 0;  // after a stomp, the player's y before the move is added
    };
    // A stomp leaves the player standing on the enemy once the frame's move is added,
    // whichever of the two moved.
    const Case cases[] = {
        // The player moves, the enemy stands.
        {"falling onto it", {100, 60}, {0, 10}, {100, 100}, {100, 100}, true, 54},
        {"walking into it", {60, 100}, {6, 0.5f}, {100, 100}, {100, 100}, false},
        {"jumping up into it", {100, 140}, {0, -10}, {100, 100}, {100, 100}, false},
        {"diagonally, the vertical gap last", {0, 20}, {10, 10}, {40, 62}, {40, 62}, true, 16},
        {"diagonally, the horizontal gap last", {0, 0}, {10, 10}, {42, 40}, {42, 40}, false},
        // The enemy moves into a player standing still.
        {"walking into the player", {100, 100}, {0, 0}, {138, 100}, {134, 100}, false},
        {"falling onto the player", {100, 100}, {0, 0}, {100, 60}, {100, 70}, false},
        {"rising into the player's feet", {100, 100}, {0, 0}, {100, 140}, {100, 130}, true, 94},
        {"rising into a falling player", {100, 100}, {0, 4}, {100, 140}, {100, 130}, true, 90},
    };
    for (const Case& c : cases) {
        const auto [play, sounds] = meet(
            {.player = c.player, .moved = c.moved, .enemy = c.enemy, .enemy_from = c.enemy_prev});
        EXPECT_EQ(play.enemies[0].dead, c.stomp) << c.name;
        EXPECT_EQ(sounds.jump, c.stomp) << c.name;
        // Health starts at 3, and a hit takes one point.
        EXPECT_EQ(play.health, c.stomp ? 3 : 2) << c.name;
        if (c.stomp) {
            EXPECT_EQ(play.player_vel.y, -11) << c.name;
            EXPECT_EQ(play.player_pos.y, c.lifted_to) << c.name;
            // The lift is purely vertical, so x stays as it was before the move.
            EXPECT_EQ(play.player_pos.x, c.player.x) << c.name;
        }
    }
}

TEST(Contact, StompPutsThePlayerOnTheEnemysTop) {
    const PlayState play = meet({.kind = EnemyKind::armored_crawler,
                                 .player = {100, 60},
                                 .moved = {0, 10},
                                 .enemy = {100, 100}})
                               .play;
    // Without the lift the feet would end at 106, 6 pixels inside the enemy. An armored enemy
    // needs this most, since it is still there in the next frame.
    EXPECT_EQ(play.player_pos.y + 10 + 36, 100);
    EXPECT_FALSE(play.enemies[0].dead);  // armor survives
    EXPECT_EQ(play.health, 3);
}

// A hopper rising into the feet of a player who stands under a ceiling: the stomp
// counts, but the grid keeps the player out of the ceiling.
TEST(Contact, AStompNeverLiftsThePlayerIntoTheGrid) {
    const Level level = level_from_map({
        "##########",
        "..........",
        "..........",
        "..........",
    });
    PlayState play = start(level);
    play.player_pos = {100, 38};
    Enemy jumper = enemy_at(EnemyKind::jumper, 0, 0);
    jumper.prev_pos = {100, 80};
    jumper.pos = {100, 70};  // 4 pixels into the player: the lift would be 4, the ceiling allows 2
    play.enemies = {jumper};
    FrameSounds sounds;
    contact_step(play, {0, 0}, {}, sounds);
    EXPECT_TRUE(play.enemies[0].dead);
    EXPECT_TRUE(sounds.jump);
    // A full lift would give 38 - 4 = 34, inside the ceiling row that ends at y = 36.
    EXPECT_EQ(play.player_pos.y, 36);
}

// The player's right edge is 64 + 36 = 100, exactly the enemy's left edge. Contact needs a real
// overlap, so boxes side by side cost no health.
TEST(Contact, TouchingEdgesDoNotCount) {
    const PlayState play = meet({.player = {64, 100}, .moved = {0, 0}, .enemy = {100, 100}}).play;
    EXPECT_EQ(play.health, 3);
}

// Bouncing and killing are separate results: the bounce and the unhurt player are the same for
// each kind listed, while the armored kinds and the turret live on.
TEST(Contact, StompResultsByKind) {
    struct Case {
        EnemyKind kind;
        bool dies;
    };
    const Case cases[] = {
        {EnemyKind::crawler, true},
        {EnemyKind::jumper, true},
        {EnemyKind::flyer, true},
        {EnemyKind::aggressive_flyer, true},
        {EnemyKind::armored_crawler, false},
        {EnemyKind::armored_jumper, false},
        {EnemyKind::armored_flyer, false},
        {EnemyKind::turret, false},
    };
    for (const Case& c : cases) {
        const PlayState play =
            meet({.kind = c.kind, .player = {100, 60}, .moved = {0, 10}, .enemy = {100, 100}}).play;
        EXPECT_EQ(play.enemies[0].dead, c.dies) << int(c.kind);
        EXPECT_EQ(play.player_vel.y, -11) << int(c.kind);
        EXPECT_EQ(play.health, 3) << int(c.kind);
    }
}

// A side hit: the right edge goes from 96 to 102 and passes the enemy's left edge at 100. The same
// move costs the nibly a point when it meets a crawler.
TEST(Contact, TurretAndBossNeverHurtTheNiblyButHurtTheKitty) {
    for (EnemyKind kind : {EnemyKind::turret, EnemyKind::boss}) {
        for (PlayerKind player : {PlayerKind::nibly, PlayerKind::kitty}) {
            const PlayState play = meet({.player_kind = player,
                                         .kind = kind,
                                         .player = {60, 100},
                                         .moved = {6, 0},
                                         .enemy = {100, 100}})
                                       .play;
            EXPECT_EQ(play.health, player == PlayerKind::kitty ? 2 : 3) << int(kind);
        }
    }
}

// This fall is a stomp for the nibly. For the kitty it is a plain hit, without a kill or a bounce
// sound.
TEST(Contact, KittyIsHurtEvenFromAbove) {
    const auto [play, sounds] = meet({.player_kind = PlayerKind::kitty,
                                      .player = {100, 60},
                                      .moved = {0, 10},
                                      .enemy = {100, 100}});
    EXPECT_EQ(play.health, 2);
    EXPECT_FALSE(play.enemies[0].dead);
    EXPECT_FALSE(sounds.jump);
}

TEST(Contact, OneHitPerInvulnerability) {
    const Level level = level_from_map({
        "..........",
        "S..k......",
        "##########",
    });
    PlayState play = start(level);
    freeze_enemies(play);  // the player walks into the crawler and through it
    // The two boxes overlap for a number of frames on the way through, but the first hit makes the
    // player invulnerable, so one point is lost and not one per frame.
    run(play, 25, held({Key::right}));
    EXPECT_EQ(play.health, 2);
    EXPECT_EQ(play.enemies.size(), 1u);
}

TEST(Combat, BounceIsAFullJumpShapedByTheKeys) {
    struct Case {
        const char* name;
        InputFrame keys;
        // The player starts in column 2 and drifts with the arrow keys, so the crawler is put
        // where the fall ends.
        uint16_t crawler_col;
        Vec2 bounce;
    };
    const Case cases[] = {
        {"no keys", {}, 2, {0, -11}},
        {"space", held({Key::space}), 2, {0, -11}},
        {"shift", held({Key::left_shift}), 2, {0, -13}},
        {"shift and right", held({Key::right_shift, Key::right}), 3, {3, -9}},
        {"shift and left", held({Key::left_shift, Key::left}), 1, {-3, -9}},
    };
    for (const Case& c : cases) {
        Level level = level_from_map({
            ".....",
            "..S..",
            ".....",
            ".....",
            "#####",
        });
        level.enemies = {{{3, c.crawler_col}, EnemyKind::crawler}};
        PlayState play = start(level);
        freeze_enemies(play);
        bool jumped = false;
        // Stops in the frame in which the crawler is gone, because later frames would change the
        // velocity compared below. The cap ends the loop if the stomp never comes.
        for (int frame = 0; frame < 20 && !play.enemies.empty(); ++frame) {
            jumped = run(play, 1, c.keys);
        }
        EXPECT_TRUE(play.enemies.empty()) << c.name;
        EXPECT_TRUE(jumped) << c.name;
        EXPECT_EQ(play.player_vel, c.bounce) << c.name;
        // The feet rest on the crawler's top, 3 * 36 = 108, with that frame's move already added.
        EXPECT_EQ(play.player_pos.y + 36, 108) << c.name;
        EXPECT_EQ(play.health, 3) << c.name;
    }
}

TEST(Combat, EnemyWalkingIntoAStandingPlayerHurts) {
    const Level level = level_from_map({
        "........",
        "S..k....",
        "########",
    });
    PlayState play = start(level);
    // The crawler starts 72 pixels from the player's right edge and walks 2 per frame: the edges
    // touch after 36 frames and the boxes overlap in the next.
    run(play, 40);
    EXPECT_EQ(play.health, 2);
}

TEST(Combat, JumpingUpIntoACrawlerHurts) {
    const Level level = level_from_map({
        ".....",
        ".....",
        "..k..",
        ".....",
        "..S..",
        "#####",
    });
    PlayState play = start(level);
    freeze_enemies(play);  // the crawler stays in the air
    // The crawler's underside is at 108 and the player's head at 144, so the jump has to cover 36
    // pixels before they meet.
    run(play, 10, held({Key::space}));
    EXPECT_EQ(play.health, 2);
}

namespace {

// Drops the player onto the boss's head through contact_step.
void stomp_boss(PlayState& play) {
    const Vec2 top = play.enemies[0].pos;
    // The feet start 4 pixels above the head and the move of 10 takes them 6 into it. Placing the
    // player anew also undoes the lift of the stomp before.
    play.player_pos = {top.x + 50, top.y - 40};
    step_contact(play, {0, 10});
}

}  // namespace

TEST(Combat, BossTakesFiveStompsAtLeastAStunApart) {
    Level level = open_space();
    level.enemies = {{{3, 2}, EnemyKind::boss}};
    PlayState play = start(level);
    const Vec2 boss = play.enemies[0].pos;
    for (uint32_t hit = 1; hit <= 4; ++hit) {
        // Leftovers for the stomp to clear away: if the old beam stayed, the count below would be
        // 3.
        play.shots = {Shot{{1, 1}, {0, 0}, 0, true}};
        play.beams = {Beam{{1, 1}, 0, 0, 10, 0}};
        stomp_boss(play);
        const BossState& state = play.enemies[0].state.boss;
        EXPECT_EQ(state.hp, 5 - hit);
        EXPECT_EQ(state.stun, 240u);
        EXPECT_FALSE(play.enemies[0].dead);
        EXPECT_TRUE(play.shots.empty());
        ASSERT_EQ(play.beams.size(), 2u);
        // y grows downwards, so up is a negative angle.
        const float up = -std::numbers::pi_v<float> / 2;
        const float degree = float(std::numbers::pi / 180);
        EXPECT_EQ(play.beams[0].origin, (boss + Vec2{102, 360}));
        EXPECT_EQ(play.beams[1].origin, (boss + Vec2{114, 360}));
        for (const Beam& beam : play.beams) {
            EXPECT_FLOAT_EQ(beam.angle, up);
            EXPECT_EQ(beam.delay, 90u);
            EXPECT_EQ(beam.lifetime, 120u);
        }
        // The left beam turns left and the right one turns right, so the pair opens outwards.
        EXPECT_EQ(play.beams[0].turn, -degree);
        EXPECT_EQ(play.beams[1].turn, degree);
        // Stunned: another stomp only bounces.
        stomp_boss(play);
        EXPECT_EQ(play.enemies[0].state.boss.hp, 5 - hit);
        // Ends the stun by hand, so that the next round's first stomp costs a point again.
        play.enemies[0].state.boss.stun = 0;
    }
    play.shots = {Shot{{1, 1}, {0, 0}, 0, true}};
    stomp_boss(play);
    EXPECT_TRUE(play.enemies[0].dead);
    EXPECT_EQ(play.shots.size(), 1u);  // the last stomp leaves the projectiles alone
}

TEST(Combat, LastHealthPointEndsTheLevelInDefeat) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    // A level with no finish, timer or enemies is won at once, which would hide the defeat.
    level.finish = {{0, 9}};
    PlayState play = start(level);
    play.health = 1;
    // The shot rests inside the player's box, 0 to 36 on both axes, so it hits in the first frame.
    play.shots = {Shot{{20, 20}, {0, 0}, 0, false}};
    run(play, 1);
    EXPECT_EQ(play.health, 0);
    EXPECT_TRUE(play.over);
    EXPECT_FALSE(play.won);
}

// Health goes no lower than 0, yet the hit still counts as one and starts the invulnerable frames.
TEST(Combat, DamageAtZeroHealthStaysAtZero) {
    Level level = level_from_map({
        "S.........",
        "##########",
    });
    PlayState play = start(level);
    play.health = 0;
    play.shots = {Shot{{20, 20}, {0, 0}, 0, false}};
    run(play, 1);
    EXPECT_EQ(play.health, 0);
    EXPECT_EQ(play.invulnerable_frames, 60);
}
