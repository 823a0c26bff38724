#pragma once
// The gamepad as the keys the game already reads: the simulation, the replays and the
// solver see only the input record, whichever device held a key.

#include <cstdint>

#include "devices/pad_state.h"

// What the face buttons mean on the screen of the moment.
enum class PadContext : uint8_t {
    playing,  // a level runs: the lower face button jumps
    menu,     // the level select, a dialogue, the pause or an overlay: the lower face button
              // acts as Enter, the right face button as Escape
};

// How far the stick must lean along an axis before it counts, as a part of its travel.
constexpr float STICK_DEAD_ZONE = 0.25f;

// The keys the pad holds down this frame, as bits of Key (sim/input.h).
uint16_t pad_keys_held(const PadState& pad, PadContext context);
