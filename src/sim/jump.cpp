/*
 * Turns the held keys into a launch velocity and starts the cooldown that step_player counts down
 * before it accepts another jump.
 */
#include "sim/jump.h"

#include <cstdint>

namespace {

constexpr uint8_t JUMP_COOLDOWN = 10;

bool shift_held(const InputFrame& input) {
    return is_held(input, Key::left_shift) || is_held(input, Key::right_shift);
}

}  // namespace

bool jump_held(const InputFrame& input) {
    return is_held(input, Key::space) || shift_held(input) || is_held(input, Key::pad_a);
}

void start_jump(PlayState& play, const InputFrame& input, FrameSounds& sounds) {
    play.player_vel.x = 0;
    if (!shift_held(input)) {
        // Gravity takes back 0.5 a frame, so an unhindered jump rises 11 + 10.5 + ... + 0.5 =
        // 126.5 pixels, about 3.5 cells.
        play.player_vel.y = -11;
    } else if (is_held(input, Key::right)) {
        play.player_vel = {3, -9};
    } else if (is_held(input, Key::left)) {
        play.player_vel = {-3, -9};
    } else {
        play.player_vel.y = -13;
    }
    play.action_timer = JUMP_COOLDOWN;
    sounds.jump = true;
}
