#pragma once
// How each enemy kind is drawn, one row per kind in the order of EnemyKind.

#include <array>
#include <cstdint>

#include "level/kind_table.h"
#include "level/level.h"
#include "render/assets.h"
#include "sim/enemy_kinds.h"

enum class EnemyLook : uint8_t {
    sprite,  // one picture, mirrored to face the way the enemy walks
    turret,  // a base and a gun turned to its aim
    boss,    // a body and the panels over its emitters
};

struct EnemyPicture {
    EnemyKind kind;  // the row's own kind, checked against its place below
    EnemyLook look;
    Texture2D Assets::*sprite;  // the picture of a sprite look; null for the others
};

inline constexpr auto ENEMY_PICTURES = std::to_array<EnemyPicture>({
    {EnemyKind::crawler, EnemyLook::sprite, &Assets::crawler_sprite},
    {EnemyKind::armored_crawler, EnemyLook::sprite, &Assets::armored_crawler_sprite},
    {EnemyKind::jumper, EnemyLook::sprite, &Assets::jumper_sprite},
    {EnemyKind::armored_jumper, EnemyLook::sprite, &Assets::armored_jumper_sprite},
    {EnemyKind::flyer, EnemyLook::sprite, &Assets::flyer_sprite},
    {EnemyKind::armored_flyer, EnemyLook::sprite, &Assets::armored_flyer_sprite},
    {EnemyKind::aggressive_flyer, EnemyLook::sprite, &Assets::flyer_sprite},
    {EnemyKind::turret, EnemyLook::turret, nullptr},
    {EnemyKind::boss, EnemyLook::boss, nullptr},
});
static_assert(ENEMY_PICTURES.size() == ENEMY_KIND_COUNT, "a row per enemy kind");
static_assert(rows_in_kind_order(ENEMY_PICTURES), "ENEMY_PICTURES lists the kinds in their order");
static_assert(
    [] {
        for (const EnemyPicture& row : ENEMY_PICTURES)
            if ((row.look == EnemyLook::sprite) != (row.sprite != nullptr)) return false;
        return true;
    }(),
    "a picture for each sprite look, none for the others");
// The turret and boss looks draw from their kind's state.
static_assert(
    [] {
        for (const EnemyPicture& row : ENEMY_PICTURES) {
            const EnemyMotion motion = ENEMY_KINDS[size_t(row.kind)].motion;
            if ((row.look == EnemyLook::turret) != (motion == EnemyMotion::turret)) return false;
            if ((row.look == EnemyLook::boss) != (motion == EnemyMotion::boss)) return false;
        }
        return true;
    }(),
    "the turret and boss looks are those of the kinds that carry their state");
