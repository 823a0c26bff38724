#include <algorithm>
#include <array>
#include <numbers>
#include <span>

#include "render/draw_world.h"
#include "render/enemy_pictures.h"
#include "render/to_vector2.h"
#include "rlgl.h"
#include "sim/boss.h"
#include "sim/objectives.h"

namespace {

// A float in 0..255 truncated to a colour channel; values outside are clamped.
unsigned char channel(float value) {
    return (unsigned char)std::clamp(value, 0.f, 255.f);
}

// A timed spawn fades in over its frozen frames; a level enemy is opaque.
Color fade_tint(const Enemy& enemy) {
    return {255, 255, 255, channel((1 - float(enemy.spawn_delay) / TIMED_SPAWN_FREEZE) * 255)};
}

// Degrees for rlRotatef about -z: positive angles turn clockwise on screen.
float rotation_degrees(float radians) {
    return radians * 180 / -std::numbers::pi_v<float>;
}

void draw_sprite(const Enemy& enemy, const Assets& assets) {
    // The pictures face right: an enemy faces the way it walks, left when standing still.
    const Vec2 size = enemy_size(enemy.kind);
    const float source_width = enemy.speed > 0 ? size.x : -size.x;
    DrawTextureRec(assets.*ENEMY_PICTURES[size_t(enemy.kind)].sprite, {0, 0, source_width, size.y},
                   to_vector2(enemy.pos), fade_tint(enemy));
}

void draw_turret(const Enemy& enemy, const Assets& assets) {
    const Color fade = fade_tint(enemy);
    DrawTextureV(assets.turret_base_sprite, to_vector2(enemy.pos), fade);

    // White just after a shot, turning red as the next one nears.
    const unsigned char k = channel(float(enemy.state.turret.cooldown) / TURRET_RELOAD * 255);
    rlPushMatrix();
    rlTranslatef(enemy.pos.x + 18, enemy.pos.y + 18, 0);
    rlRotatef(rotation_degrees(enemy.state.turret.aim), 0, 0, -1);
    DrawTextureV(assets.turret_gun_sprite, {-18, -18}, {255, k, k, fade.a});
    rlPopMatrix();
}

// A panel over each emitter; the next one to fire is outlined.
void draw_panels(const Enemy& boss, std::span<const Vec2> centres, const Texture2D& panel,
                 int outlined, Color tint) {
    for (int i = 0; i < int(centres.size()); i++) {
        const Vector2 corner = {boss.pos.x + centres[i].x - 18, boss.pos.y + centres[i].y - 18};
        DrawTextureV(panel, corner, tint);
        if (i == outlined) DrawRectangleLinesEx({corner.x, corner.y, 36, 36}, 2, RED);
    }
}

void draw_boss(const Enemy& enemy, const Assets& assets) {
    const BossState& boss = enemy.state.boss;
    const Color tint = boss.stun != 0 ? Color{255, 127, 127, 255} : fade_tint(enemy);
    DrawTextureV(assets.boss_body_sprite, to_vector2(enemy.pos), tint);
    draw_panels(enemy, BOSS_SHOT_EMITTERS, assets.boss_panel_a_sprite, boss.next_shot_gun, tint);
    draw_panels(enemy, BOSS_BEAM_EMITTERS, assets.boss_panel_b_sprite,
                boss.hp <= BOSS_BEAMS_FROM_HP ? boss.next_beam_gun : -1, tint);
}

}  // namespace

void draw_enemy(const Enemy& enemy, const Assets& assets) {
    switch (ENEMY_PICTURES[size_t(enemy.kind)].look) {
        case EnemyLook::sprite:
            draw_sprite(enemy, assets);
            break;
        case EnemyLook::turret:
            draw_turret(enemy, assets);
            break;
        case EnemyLook::boss:
            draw_boss(enemy, assets);
            break;
    }
}
