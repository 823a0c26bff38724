#include "sim/damage.h"

void damage_player(PlayState& play) {
    if (play.invulnerable_frames != 0) return;
    // Health can already be 0 while a won level plays on under its finish dialogue; it
    // stays 0 rather than wrapping around to 255.
    if (play.health != 0) play.health -= 1;
    play.invulnerable_frames = INVULNERABLE_AFTER_HIT;
}
