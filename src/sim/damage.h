#pragma once
// The one rule by which the player is hurt.

#include "sim/play_state.h"

constexpr uint8_t INVULNERABLE_AFTER_HIT = 60;

// One point of damage unless the player is still invulnerable from the last hit.
void damage_player(PlayState& play);
