#include "shell/play_flow.h"

#include <utility>

#include "level/catalogue.h"
#include "sim/dialogue.h"
#include "sim/step_play.h"

namespace {

constexpr uint8_t FADE_STEP = 3;

enum class Flow { update, end_frame };

// The final level is won and no dialogue remains: the screen darkens while the level
// plays on, then the ending picture brightens and stays.
Flow ending_step(PlayState& play) {
    play.can_pause = false;
    play.paused = false;
    if (!play.ending_shown) {
        if (play.fade_alpha > 255 - FADE_STEP) {
            play.ending_shown = true;
            play.fade_alpha = 255;
        } else {
            play.fade_alpha += FADE_STEP;
        }
        return Flow::update;
    }
    if (play.fade_alpha >= FADE_STEP) play.fade_alpha -= FADE_STEP;
    return Flow::end_frame;
}

// The level is over: the finish dialogue, the ending, or an overlay waiting for a key.
Flow level_end(PlayState& play, const InputFrame& input) {
    if (play.won) start_finish_dialogue(play);
    if (!play.dialogue.lines.empty()) return Flow::update;
    if (play.won && play.is_final_level) return ending_step(play);
    if (is_pressed(input, Key::escape)) play.pending_action = PendingAction::level_select;
    if (is_pressed(input, Key::enter)) {
        play.pending_action = play.won ? PendingAction::next_level : PendingAction::retry;
    }
    return Flow::end_frame;
}

// Escape toggles the pause; Backspace while paused quits, but not in the frame that
// unpauses.
void pause_and_quit(PlayState& play, const InputFrame& input) {
    bool unpaused_now = false;
    if (is_pressed(input, Key::escape) && play.can_pause) {
        play.paused = !play.paused;
        unpaused_now = !play.paused;
    }
    if (play.paused && !unpaused_now && is_pressed(input, Key::backspace)) {
        play.quit_requested = true;
    }
    if (play.quit_requested) play.pending_action = PendingAction::level_select;
}

Result<void> carry_out(ShellState& shell, PendingAction action) {
    switch (action) {
        case PendingAction::retry: {
            Result<PlayState> play = build_play_state(*shell.level);
            shell.play.reset();
            if (!play) {
                shell.level.reset();
                return std::unexpected(play.error());
            }
            shell.play = std::move(*play);
            shell.play->dialogue = {};  // the start dialogue is not shown again
            return {};
        }
        case PendingAction::next_level:
            // After the last catalogue entry there is nothing to go on to.
            if (shell.level_index + 1 < LEVEL_COUNT) {
                shell.play.reset();
                shell.level.reset();
                return start_level(shell, shell.level_index + 1);
            }
            [[fallthrough]];
        case PendingAction::level_select:
            shell.play.reset();
            shell.level.reset();
            return {};
    }
    return {};
}

}  // namespace

Result<void> update_play_frame(ShellState& shell, const InputFrame& input, float view_edge,
                               FrameSounds& sounds) {
    if (!shell.play) return {};
    PlayState& play = *shell.play;

    Flow flow = play.over ? level_end(play, input) : Flow::update;
    if (flow == Flow::update) {
        pause_and_quit(play, input);
        if (!play.paused) {
            const bool waits = !play.dialogue.lines.empty() && update_dialogue(play, input, sounds);
            if (!waits) {
                if (Result<void> stepped = step_play(play, input, view_edge, sounds); !stepped) {
                    return stepped;
                }
            }
        }
    }

    if (!play.pending_action) return {};
    return carry_out(shell, *play.pending_action);
}
