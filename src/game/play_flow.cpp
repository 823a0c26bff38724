#include "game/play_flow.h"

#include <utility>

#include "level/catalogue.h"
#include "sim/dialogue.h"
#include "sim/step_play.h"

namespace {

constexpr uint8_t FADE_STEP = 3;

enum class Flow { update, end_frame };

// The final level is won and no dialogue remains: the screen darkens while the level
// plays on, then the ending picture brightens and stays.
Flow ending_step(PlayFlow& flow) {
    flow.can_pause = false;
    flow.paused = false;
    if (!flow.ending_shown) {
        if (flow.fade_alpha > 255 - FADE_STEP) {
            flow.ending_shown = true;
            flow.fade_alpha = 255;
        } else {
            flow.fade_alpha += FADE_STEP;
        }
        return Flow::update;
    }
    if (flow.fade_alpha >= FADE_STEP) flow.fade_alpha -= FADE_STEP;
    return Flow::end_frame;
}

// The level is over: the finish dialogue, the ending, or an overlay waiting for a key. A
// level played from the editor may leave the ending, which otherwise stays for good, with
// Enter or Escape at any moment.
Flow level_end(PlayState& play, PlayFlow& flow, const InputFrame& input) {
    if (play.won) start_finish_dialogue(play);
    if (!play.dialogue.lines.empty()) return Flow::update;
    if (play.won && flow.final_level) {
        if (flow.back_to_editor &&
            (is_pressed(input, Key::escape) || is_pressed(input, Key::enter))) {
            flow.pending_action = PendingAction::level_select;
            return Flow::end_frame;
        }
        return ending_step(flow);
    }
    if (is_pressed(input, Key::escape)) flow.pending_action = PendingAction::level_select;
    if (is_pressed(input, Key::enter)) {
        flow.pending_action = play.won ? PendingAction::next_level : PendingAction::retry;
    }
    return Flow::end_frame;
}

// Escape toggles the pause; Backspace while paused quits, but not in the frame that
// unpauses. Leaving the window pauses wherever Escape would, and never resumes: the player
// comes back to the pause.
void pause_and_quit(PlayFlow& flow, const InputFrame& input) {
    bool unpaused_now = false;
    if (is_pressed(input, Key::escape) && flow.can_pause) {
        flow.paused = !flow.paused;
        unpaused_now = !flow.paused;
    }
    if (input.focus_lost && flow.can_pause) flow.paused = true;
    if (flow.paused && !unpaused_now && is_pressed(input, Key::backspace)) {
        flow.quit_requested = true;
    }
    if (flow.quit_requested) flow.pending_action = PendingAction::level_select;
}

Result<void> carry_out(GameState& game, PendingAction action) {
    // From a level played from the editor, every way out but retry goes back to the editor.
    // So does every way out of a level that stands alone.
    const bool leaves = game.flow.back_to_editor || game.flow.stands_alone;
    if (leaves && action != PendingAction::retry) action = PendingAction::level_select;
    switch (action) {
        case PendingAction::retry: {
            Result<PlayState> play = build_play_state(*game.level);
            game.play.reset();
            if (!play) {
                game.level.reset();
                return std::unexpected(play.error());
            }
            game.play = std::move(*play);
            game.play->dialogue = {};  // the start dialogue is not shown again
            game.flow = PlayFlow{.final_level = game.flow.final_level,
                                 .stands_alone = game.flow.stands_alone,
                                 .back_to_editor = game.flow.back_to_editor,
                                 .pending_action = {}};
            return {};
        }
        case PendingAction::next_level:
            // After the last catalogue entry there is nothing to go on to.
            if (game.level_index + 1 < LEVEL_COUNT) {
                game.play.reset();
                game.level.reset();
                return start_level(game, game.level_index + 1);
            }
            [[fallthrough]];
        case PendingAction::level_select:  // or the editor, when it runs
            game.play.reset();
            game.level.reset();
            return {};
    }
    return {};
}

}  // namespace

bool shows_menu(const GameState& game) {
    if (!game.play) return true;  // the level select
    return game.flow.paused || game.play->over || !game.play->dialogue.lines.empty();
}

TouchExtras touch_extras(const GameState& game) {
    if (!game.play) return TouchExtras::none;
    if (game.flow.paused) return TouchExtras::back;
    const bool climber_runs = game.play->player_kind == PlayerKind::kitty && !shows_menu(game);
    return climber_runs ? TouchExtras::climbing : TouchExtras::none;
}

Result<void> update_play_frame(GameState& game, const InputFrame& sampled, FrameSounds& sounds) {
    if (!game.play) return {};
    PlayState& play = *game.play;
    PlayFlow& flow = game.flow;
    // A recorded play is fed what is recorded, up to the frame that wins it.
    const InputFrame input =
        game.recording && !play.won ? record_play_input(*game.recording, sampled, game) : sampled;

    const Flow next = play.over ? level_end(play, flow, input) : Flow::update;
    if (next == Flow::update) {
        pause_and_quit(flow, input);
        if (!flow.paused) {
            const bool waits = !play.dialogue.lines.empty() && update_dialogue(play, input, sounds);
            if (!waits) {
                if (Result<void> stepped = step_play(play, input, sounds); !stepped) {
                    return stepped;
                }
            }
        }
    }

    if (!flow.pending_action) return {};
    Result<void> carried_out = carry_out(game, *flow.pending_action);
    if (!game.play) game.recording.reset();  // the level was left
    return carried_out;
}
