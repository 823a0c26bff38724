#include "sim/objectives.h"

#include <algorithm>

#include "sim/bodies.h"
#include "sim/frame_rate.h"
#include "sim/grid.h"
#include "sim/growable.h"

namespace {

Box cell_box(GridPos cell) {
    return {cell_pixel(cell.col), cell_pixel(cell.row), TILE_SIZE, TILE_SIZE};
}

// A record for second s is due after frame 60 s + 60, counted in 16 bits.
bool is_due(const PlayState& play, const TimedSpawn& record) {
    const uint16_t due_after = uint16_t(record.seconds * FRAMES_PER_SECOND + FRAMES_PER_SECOND);
    return play.frame_count > due_after;
}

void win(PlayState& play) {
    play.won = true;
    play.over = true;
}

}  // namespace

void collect_carrots(PlayState& play) {
    const Box player = player_box(play);
    for (size_t i = 0; i < play.carrots.size();) {
        if (boxes_overlap(player, cell_box(play.carrots[i]))) {
            // Health is 8 bits: at 255 the carrot is eaten without effect rather than
            // wrapping to 0, which would lose the level.
            if (play.health != UINT8_MAX) play.health += 1;
            swap_remove(play.carrots, i);
        } else {
            ++i;
        }
    }
}

void spawn_due_enemies(PlayState& play) {
    for (const TimedSpawn& record : play.timed_spawns) {
        if (is_due(play, record)) {
            append(play.enemies,
                   make_enemy(record.spawn.type, record.spawn.pos, TIMED_SPAWN_FREEZE));
        }
    }
    // The records not yet due stay pending in their order, even in an unsorted list.
    std::erase_if(play.timed_spawns, [&](const TimedSpawn& r) { return is_due(play, r); });
}

void check_level_end(PlayState& play) {
    if (play.health == 0) {
        play.over = true;
        play.won = false;
    }
    const Box player = player_box(play);
    for (const GridPos& cell : play.finish) {
        if (boxes_overlap(player, cell_box(cell))) win(play);
    }
    if (play.timer && play.frame_count >= uint32_t(*play.timer) * FRAMES_PER_SECOND) win(play);
    if (play.finish.empty() && !play.timer && play.enemies.empty()) win(play);
}
