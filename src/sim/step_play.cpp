/*
 * Runs the phases of one frame over the shared state; when an allocation fails, the phases already
 * run keep their effect.
 */
#include "sim/step_play.h"

#include <new>

#include "sim/enemies.h"
#include "sim/objectives.h"
#include "sim/player.h"
#include "sim/projectiles.h"

Result<void> step_play(PlayState& play, const InputFrame& input, FrameSounds& sounds) try {
    step_player(play, input, sounds);
    step_enemies(play);
    step_shots(play);
    step_beams(play);
    collect_carrots(play);
    spawn_due_enemies(play);
    // Comes after the spawns, so an enemy added this frame keeps the level from counting as
    // cleared.
    check_level_end(play);
    return {};
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
