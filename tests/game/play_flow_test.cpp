/*
 * Drives the play flow frame by frame without a window, checking what keys, focus loss and level
 * outcomes do to a level in play. A test builds a small level, starts it through play_level and
 * feeds input frames to update_play_frame. Between frames it often writes straight into the play
 * state (position, health, won, over) to reach a situation without playing up to it. The
 * simulation's frame_count then shows whether a frame stepped the level or was held back by a
 * dialogue, a pause or an overlay. Dialogue lines and frame counts are matched to each other, so
 * changing a text can shift the number of Enter presses needed.
 */
#include "game/play_flow.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "level/catalogue.h"

namespace {

// Keys that went down in this frame.
InputFrame pressed(std::initializer_list<Key> keys) {
    // The keys are both held and newly pressed, whatever the frame before had, so passing the same
    // input twice counts as two presses with no release between them.
    InputFrame input = held(keys);
    input.pressed = input.held;
    return input;
}

// Owns the GameState that the flow works on. The checks in here are EXPECT because gtest's ASSERT
// returns from the function and cannot be used in a constructor or a function that returns a
// value.
struct Game {
    GameState state;

    // The index need not belong to the level given: a test's own level can stand at any catalogue
    // position, which decides where "next level" leads.
    explicit Game(Level level, size_t index = 0) {
        EXPECT_TRUE(play_level(state, std::move(level), index).has_value());
    }
    // Needs state.play to hold a value, so a test whose frame may have left the level checks
    // state.play before calling this.
    PlayState& play() { return *state.play; }
    PlayFlow& flow() { return state.flow; }
    FrameSounds frame(InputFrame input = {}) {
        FrameSounds sounds;
        EXPECT_TRUE(update_play_frame(state, input, sounds).has_value());
        return sounds;
    }
    // Every one of the n frames gets the same input, so a pressed key goes down anew in each:
    // frames(4, pressed({Key::enter})) is four presses of Enter.
    void frames(int n, InputFrame input = {}) {
        for (int i = 0; i < n; ++i)
            frame(input);
    }
};

// A level that is not won or lost on its own: a far finish cell, one sleeping enemy.
Level quiet_level() {
    Level level = level_from_map({
        "S..............................k",
        "################################",
    });
    // Row 0, column 30, which starts at x = 30 * 36 = 1080. Tests that want a win put the player
    // at 1070, overlapping it from the left.
    level.finish = {{0, 30}};
    return level;
}

// The texts are short on purpose of the counts below: "Hi" and "Go" have two characters and "Done"
// has four. Two start lines let a test tell moving to the next line from ending the dialogue.
Level with_dialogues(Level level) {
    level.start_dialogue = {{"Hi", std::nullopt}, {"Go", std::nullopt}};
    level.finish_dialogue = {{"Done", std::nullopt}};
    return level;
}

}  // namespace

TEST(PlayFlow, StartDialogueHoldsTheSimulation) {
    Game game(with_dialogues(quiet_level()));
    game.frames(5);
    EXPECT_EQ(game.play().frame_count, 0u);
    // Five frames are more than "Hi" needs, and the count stops at the line's length. The line
    // being complete, the next Enter moves on instead of completing it.
    EXPECT_EQ(game.play().dialogue.shown_chars, 2u);
    game.frame(pressed({Key::enter}));  // next line
    EXPECT_EQ(game.play().dialogue.lines.size(), 1u);
    game.frame(pressed({Key::enter}));  // completes "Go"
    EXPECT_EQ(game.play().frame_count, 0u);
    // Dismissing the last line lets the simulation run in that very frame.
    game.frame(pressed({Key::enter}));
    EXPECT_TRUE(game.play().dialogue.lines.empty());
    EXPECT_EQ(game.play().frame_count, 1u);
}

TEST(PlayFlow, PauseFreezesEverything) {
    Game game(with_dialogues(quiet_level()));
    game.frame();
    game.frame(pressed({Key::escape}));
    EXPECT_TRUE(game.flow().paused);
    // Read after the pausing frame, so what was revealed before the pause is included. Enter on a
    // dialogue either completes the line or drops it, hence both the characters and the lines are
    // compared below.
    const uint64_t shown = game.play().dialogue.shown_chars;
    game.frame(pressed({Key::enter}));  // Enter while paused: nothing
    game.frames(10);
    EXPECT_EQ(game.play().dialogue.shown_chars, shown);
    EXPECT_EQ(game.play().dialogue.lines.size(), 2u);
    game.frame(pressed({Key::escape}));
    EXPECT_FALSE(game.flow().paused);
}

// Escape is applied before Backspace, and Backspace looks at the pause that results. Running with
// both keys: Escape pauses, then Backspace leaves. Paused with both: Escape resumes, so Backspace
// finds no pause and does nothing.
TEST(PlayFlow, PauseAndQuitKeyCombinations) {
    struct Case {
        const char* name;
        bool paused_before;
        std::initializer_list<Key> keys;
        bool in_play_after;
        bool paused_after;
    };
    const Case cases[] = {
        {"Escape and Backspace while running: pause and leave",
         false,
         {Key::escape, Key::backspace},
         false,
         false},
        {"Escape and Backspace while paused: unpause only",
         true,
         {Key::escape, Key::backspace},
         true,
         false},
        {"Backspace while paused: leave", true, {Key::backspace}, false, false},
        {"Backspace while running: nothing", false, {Key::backspace}, true, false},
        {"Escape while running: pause", false, {Key::escape}, true, true},
    };
    for (const Case& c : cases) {
        Game game(quiet_level(), 4);
        // Differs from the level index 4, so that mixing up the two would show. Leaving the level
        // must keep both.
        game.state.select_cursor = 7;
        game.flow().paused = c.paused_before;
        game.frame(pressed(c.keys));
        EXPECT_EQ(game.state.play.has_value(), c.in_play_after) << c.name;
        EXPECT_EQ(game.state.level.has_value(), c.in_play_after) << c.name;
        // After leaving there is no pause to compare, so paused_after counts only in the rows that
        // stay in play.
        if (game.state.play) {
            EXPECT_EQ(game.flow().paused, c.paused_after) << c.name;
        }
        EXPECT_EQ(game.state.level_index, 4u) << c.name;
        EXPECT_EQ(game.state.select_cursor, 7u) << c.name;
    }
}

TEST(PlayFlow, OverlayKeys) {
    struct Case {
        const char* name;
        bool won;
        std::initializer_list<Key> keys;
        const char* outcome;  // "stay", "select", "next", "retry"
    };
    const Case cases[] = {
        {"victory, no key", true, {}, "stay"},
        {"victory, Enter", true, {Key::enter}, "next"},
        {"victory, Escape", true, {Key::escape}, "select"},
        {"victory, both: Enter decides", true, {Key::escape, Key::enter}, "next"},
        {"defeat, Enter", false, {Key::enter}, "retry"},
        {"defeat, Escape", false, {Key::escape}, "select"},
        {"defeat, both: Enter decides", false, {Key::escape, Key::enter}, "retry"},
        {"defeat, Backspace", false, {Key::backspace}, "stay"},
    };
    for (const Case& c : cases) {
        Game game(quiet_level(), 3);
        // Brings frame_count to 10, so that the 0 expected after a retry can only come from a
        // restart.
        game.frames(10);
        game.play().over = true;
        game.play().won = c.won;
        game.play().health = c.won ? 3 : 0;
        const uint32_t frames_before = game.play().frame_count;
        game.frame(pressed(c.keys));
        const std::string outcome = c.outcome;
        if (outcome == "stay") {
            ASSERT_TRUE(game.state.play) << c.name;
            EXPECT_EQ(game.play().frame_count, frames_before) << c.name;  // no step under it
            EXPECT_FALSE(game.flow().paused) << c.name;
        } else if (outcome == "select") {
            EXPECT_FALSE(game.state.play) << c.name;
            EXPECT_FALSE(game.state.level) << c.name;
            EXPECT_EQ(game.state.level_index, 3u) << c.name;
        } else if (outcome == "next") {
            ASSERT_TRUE(game.state.play) << c.name;
            EXPECT_EQ(game.state.level_index, 4u) << c.name;
            // The next level is read from the catalogue, and its start dialogue is queued in full,
            // however many lines that entry has. A retry, by contrast, drops it.
            EXPECT_EQ(game.state.level->start_dialogue.size(), game.play().dialogue.lines.size());
        } else {
            ASSERT_TRUE(game.state.play) << c.name;
            EXPECT_EQ(game.state.level_index, 3u) << c.name;
            EXPECT_EQ(game.play().frame_count, 0u) << c.name;
            EXPECT_EQ(game.play().health, 3) << c.name;
            EXPECT_FALSE(game.play().over) << c.name;
        }
    }
}

TEST(PlayFlow, RetryRestoresTheLevelWithoutItsStartDialogue) {
    Level level = with_dialogues(level_from_map({
        "S...c....k",
        "##########",
    }));
    level.finish = {{0, 8}};
    Game game(level);
    // Two presses a line: one completes the text, the next dismisses it. Four presses thus use up
    // "Hi" and "Go".
    game.frames(4, pressed({Key::enter}));
    ASSERT_TRUE(game.play().dialogue.lines.empty());
    // The carrot is in column 4, whose left edge is at 4 * 36 = 144, so the player reaches into
    // its cell from the left. Health goes from 3 to 4.
    game.play().player_pos.x = 130;  // onto the carrot
    game.frame();
    EXPECT_EQ(game.play().health, 4);
    // Only health is set here; it is the next step that notices it and ends the level as a defeat.
    game.play().health = 0;
    game.frame();
    ASSERT_TRUE(game.play().over && !game.play().won);
    game.frame(pressed({Key::enter}));
    EXPECT_TRUE(game.play().dialogue.lines.empty());
    // Only the start dialogue is left out of a retry. The finish dialogue has to be waiting again,
    // since the player has yet to win.
    EXPECT_EQ(game.play().finish_dialogue.lines.size(), 1u);
    EXPECT_EQ(game.play().frame_count, 0u);
    EXPECT_EQ(game.play().health, 3);
    EXPECT_EQ(game.play().carrots.size(), 1u);
    EXPECT_EQ(game.play().enemies.size(), 1u);
    EXPECT_EQ(game.play().player_pos, (Vec2{0, 0}));
    // The first frame after a retry already runs the level.
    game.frame();
    EXPECT_EQ(game.play().frame_count, 1u);
}

TEST(PlayFlow, FinishDialogueRunsAlongsideTheLevel) {
    Level level = with_dialogues(quiet_level());
    Game game(level);
    game.play().dialogue = {};
    // Far from the player, so it cannot hit; it is there to give the handover something to
    // discard.
    game.play().shots = {Shot{{500, 10}, {0, 0}, 0, false}};
    game.play().player_pos.x = 30 * 36 - 10;  // on the finish cell
    game.frame();
    ASSERT_TRUE(game.play().won && game.play().over);
    EXPECT_EQ(game.play().frame_count, 1u);
    // The next frame hands over to the finish dialogue and keeps the level running.
    game.frame(pressed({Key::enter}));
    EXPECT_EQ(game.play().dialogue.lines.size(), 1u);
    EXPECT_EQ(game.play().dialogue.shown_chars, 4u);  // Enter completed the line
    // Capacity rather than size: a vector that was merely cleared would keep its storage and fail
    // here.
    EXPECT_EQ(game.play().shots.capacity(), 0u);
    EXPECT_EQ(game.play().frame_count, 2u);
    EXPECT_TRUE(game.state.play);
    game.frame(pressed({Key::enter}));  // dismissed; the step still runs
    // The level steps beside the finish dialogue, including the frame that dismisses its last
    // line: 1 for the win, 2 for the handover, 3 here.
    EXPECT_EQ(game.play().frame_count, 3u);
    game.frame();  // the victory overlay: nothing runs under it
    EXPECT_EQ(game.play().frame_count, 3u);
    game.frame(pressed({Key::enter}));
    EXPECT_EQ(game.state.level_index, 1u);
}

TEST(PlayFlow, LosingTheLastPointDuringTheFinishDialogueIsADefeat) {
    Level level = with_dialogues(quiet_level());
    level.finish_dialogue = {{"Done", std::nullopt}, {"Really done", std::nullopt}};
    Game game(level);
    game.play().dialogue = {};
    game.play().player_pos.x = 30 * 36 - 10;
    game.frame();
    game.frame();
    ASSERT_EQ(game.play().dialogue.lines.size(), 2u);
    game.play().player_pos.x = 0;  // walked off the finish
    game.play().health = 1;
    // Placed on the player, who has one point left, so the next step takes it and turns the win
    // already recorded into a defeat.
    game.play().shots = {Shot{{10, 10}, {0, 0}, 0, false}};
    game.frame();
    EXPECT_TRUE(game.play().over);
    EXPECT_FALSE(game.play().won);
    // The dialogue plays out; then the defeat overlay, where Enter retries.
    game.frame(pressed({Key::enter}));
    game.frame(pressed({Key::enter}));
    game.frame(pressed({Key::enter}));
    game.frame(pressed({Key::enter}));
    ASSERT_TRUE(game.play().dialogue.lines.empty());
    // Still 0 shows that all four presses went into the two lines. Had the dialogue needed only
    // three, the fourth would have retried and restored health to 3.
    EXPECT_EQ(game.play().health, 0);
    game.frame(pressed({Key::enter}));
    EXPECT_EQ(game.play().health, 3);
    EXPECT_FALSE(game.play().over);
}

TEST(PlayFlow, EndingFadesOutThenShowsThePicture) {
    Level level = level_from_map({
        "S...",
        "####",
    });
    level.is_final_level = true;  // no finish, timer or enemies: won at once
    Game game(level, 10);
    game.frame();
    ASSERT_TRUE(game.play().won && game.play().over);
    // Fade-out: 3, 6, ... 252, 255 over 85 frames, the level still running.
    for (int i = 1; i <= 85; ++i) {
        // Odd frames press Escape and even ones Enter with Backspace, so each key is tried
        // throughout the fade. The list type is spelled out because a bare braced list cannot be
        // an operand of the conditional operator.
        game.frame(pressed(i % 2 ? std::initializer_list<Key>{Key::escape}
                                 : std::initializer_list<Key>{Key::enter, Key::backspace}));
        ASSERT_EQ(game.flow().fade_alpha, 3 * i);
        ASSERT_FALSE(game.flow().paused);
        ASSERT_FALSE(game.flow().ending_shown);
    }
    EXPECT_FALSE(game.flow().can_pause);
    // One step for the win and 85 during the fade.
    EXPECT_EQ(game.play().frame_count, 86u);
    // One frame later the picture starts, at 255; this frame still runs the level.
    game.frame();
    EXPECT_EQ(game.flow().fade_alpha, 255);
    EXPECT_TRUE(game.flow().ending_shown);
    EXPECT_EQ(game.play().frame_count, 87u);
    // The picture: brightens by 3 a frame to 0 and stays; nothing else changes.
    for (int i = 1; i <= 85; ++i) {
        // The first of these frames gives 252 and the 85th gives 0. None of the keys leaves the
        // picture here, unlike in a level played from the editor, where Enter or Escape goes back.
        game.frame(pressed({Key::escape, Key::enter, Key::backspace}));
        ASSERT_EQ(game.flow().fade_alpha, 255 - 3 * i);
    }
    // Further frames must hold the value at 0 and not take it below.
    game.frames(5, pressed({Key::enter}));
    EXPECT_EQ(game.flow().fade_alpha, 0);
    EXPECT_EQ(game.play().frame_count, 87u);
    EXPECT_TRUE(game.state.play);
    EXPECT_EQ(game.state.level_index, 10u);
}

TEST(PlayFlow, NextLevelAfterTheLastEntryGoesToLevelSelect) {
    // The level is not marked final, so its win shows the ordinary overlay instead of the ending,
    // and Enter asks for an entry past the end of the catalogue.
    Game game(quiet_level(), LEVEL_COUNT - 1);
    game.play().won = game.play().over = true;
    game.frame(pressed({Key::enter}));
    EXPECT_FALSE(game.state.play);
    EXPECT_FALSE(game.state.level);
    EXPECT_EQ(game.state.level_index, LEVEL_COUNT - 1);
}

TEST(PlayFlow, StartLevelReadsTheCatalogue) {
    GameState state;
    state.select_cursor = 5;
    ASSERT_TRUE(start_level(state, 2).has_value());
    ASSERT_TRUE(state.play && state.level);
    EXPECT_EQ(state.level_index, 2u);
    EXPECT_EQ(state.select_cursor, 5u);
    EXPECT_EQ(state.play->dialogue.lines.size(), state.level->start_dialogue.size());
    // The same address means that the play state refers to the tiles of state.level and has no
    // copy. The level must therefore stay in place, unmoved, for as long as the play state is
    // used.
    EXPECT_EQ(state.play->tiles.data(), state.level->tiles.data());
    // Valid indices run from 0 to LEVEL_COUNT - 1, so this is the first one past the end.
    EXPECT_FALSE(start_level(state, LEVEL_COUNT).has_value());
    EXPECT_EQ(state.level_index, 2u);  // a failed start leaves the level in play
    EXPECT_TRUE(state.play);
}

TEST(PlayFlow, EveryStartBeginsAFreshFlow) {
    GameState state;
    // Each field gets a value that a fresh flow does not have, so one that a start forgets to
    // reset fails a check below.
    state.flow = {.paused = true,
                  .can_pause = false,
                  .quit_requested = true,
                  .ending_shown = true,
                  .fade_alpha = 200,
                  .pending_action = PendingAction::retry};
    ASSERT_TRUE(start_level(state, LEVEL_COUNT - 1).has_value());
    EXPECT_TRUE(state.flow.final_level) << "the last catalogue level ends the game";
    EXPECT_FALSE(state.flow.paused || state.flow.quit_requested || state.flow.ending_shown);
    EXPECT_TRUE(state.flow.can_pause);
    EXPECT_EQ(state.flow.fade_alpha, 0);
    EXPECT_FALSE(state.flow.pending_action);

    // A retry after a pause during the finish dialogue starts unpaused.
    Game game(with_dialogues(quiet_level()));
    game.play().won = game.play().over = true;
    // The start dialogue is still queued, so the overlay is not up yet and Escape pauses instead
    // of leaving for the level select.
    game.frame(pressed({Key::escape}));
    ASSERT_TRUE(game.flow().paused);
    // Becomes a defeat with no lines left while paused is still set. Enter then belongs to the
    // overlay and retries, although on a paused level it does nothing.
    game.play().won = false;
    game.play().dialogue = {};
    game.frame(pressed({Key::enter}));
    ASSERT_TRUE(game.state.play);
    EXPECT_FALSE(game.flow().paused);
    EXPECT_FALSE(game.flow().final_level);
}

namespace {

InputFrame focus_lost(std::initializer_list<Key> keys = {}) {
    InputFrame input = pressed(keys);
    input.focus_lost = true;
    return input;
}

}  // namespace

// Leaving the window pauses wherever Escape would pause, and only there.
TEST(PlayFlow, LeavingTheWindowPausesAsEscapeWould) {
    // The state string selects the set-up steps below; a new state needs its branch there as well
    // as its row.
    struct Case {
        const char* name;
        const char* state;  // "running", "start dialogue", "finish dialogue", "victory",
                            // "defeat", "ending"
        bool paused_after;
    };
    const Case cases[] = {
        {"a running level pauses", "running", true},
        {"the start dialogue pauses", "start dialogue", true},
        {"the finish dialogue pauses", "finish dialogue", true},
        {"the victory overlay stays as it is", "victory", false},
        {"the defeat overlay stays as it is", "defeat", false},
        {"the ending cannot be paused", "ending", false},
    };
    for (const Case& c : cases) {
        const std::string state = c.state;
        Level level = state == "start dialogue" || state == "finish dialogue"
                          ? with_dialogues(quiet_level())
                          : quiet_level();
        level.is_final_level = state == "ending";
        Game game(level, 2);
        if (state != "start dialogue") game.play().dialogue = {};
        if (state == "finish dialogue" || state == "victory" || state == "ending") {
            game.play().player_pos.x = 30 * 36 - 10;  // on the finish cell
            // A single frame wins the level. For the finish dialogue, the focus then goes in the
            // very frame that would otherwise hand the dialogue over.
            game.frame();
            ASSERT_TRUE(game.play().won) << c.name;
        }
        if (state == "defeat") {
            game.play().health = 0;
            game.frame();
            ASSERT_TRUE(game.play().over && !game.play().won) << c.name;
        }
        if (state == "ending") game.frame();  // the fade has begun
        const uint32_t frames_before = game.play().frame_count;

        game.frame(focus_lost());
        ASSERT_TRUE(game.state.play) << c.name;
        EXPECT_EQ(game.flow().paused, c.paused_after) << c.name;
        // On an overlay Escape would leave the level, so losing the focus must not be turned into
        // an Escape press there.
        EXPECT_FALSE(game.flow().pending_action) << c.name;
        // The other rows are left out because the level keeps stepping under the ending's fade.
        if (c.paused_after) {
            // Nothing runs in the frame that pauses, as after Escape.
            EXPECT_EQ(game.play().frame_count, frames_before) << c.name;
        }
        EXPECT_EQ(game.state.level_index, 2u) << c.name;
    }
}

TEST(PlayFlow, ComingBackFindsThePauseStill) {
    Game game(quiet_level());
    game.play().dialogue = {};
    game.frames(3);
    game.frame(focus_lost());
    ASSERT_TRUE(game.flow().paused);
    game.frames(20);  // back in the window: still paused, nothing runs
    EXPECT_TRUE(game.flow().paused);
    EXPECT_EQ(game.play().frame_count, 3u);
    // Leaving again while paused does not resume.
    game.frame(focus_lost());
    // Losing the focus sets the pause and does not toggle it, as Escape does.
    EXPECT_TRUE(game.flow().paused);
    // Escape pressed as the focus goes stays paused too: the player is away.
    game.frame(focus_lost({Key::escape}));
    EXPECT_TRUE(game.flow().paused);
    game.frame(pressed({Key::escape}));
    EXPECT_FALSE(game.flow().paused);
    // The frame that resumes already steps the level, from 3 to 4.
    EXPECT_EQ(game.play().frame_count, 4u);
    // Backspace in the frame the focus goes quits, as it does after Escape.
    game.frame(focus_lost({Key::backspace}));
    EXPECT_FALSE(game.state.play);
}

// Where the pad's lower face button is Enter rather than the nibly's jump.
TEST(PlayFlow, ShowsMenu) {
    GameState select;
    EXPECT_TRUE(shows_menu(select)) << "the level select";

    Game game(with_dialogues(quiet_level()));
    EXPECT_TRUE(shows_menu(game.state)) << "the start dialogue";
    // No frame is run in this test: shows_menu answers from the state alone, so setting the fields
    // is enough.
    game.play().dialogue = {};
    EXPECT_FALSE(shows_menu(game.state)) << "a running level";
    game.flow().paused = true;
    EXPECT_TRUE(shows_menu(game.state)) << "the pause";
    game.flow().paused = false;
    game.play().over = true;
    EXPECT_TRUE(shows_menu(game.state)) << "an overlay";
}

// The touch buttons beyond the six: Up and Down only while the kitty can climb, "back" on
// every pause, nothing on a screen where they would do nothing.
TEST(PlayFlow, TouchExtras) {
    EXPECT_EQ(touch_extras(GameState{}), TouchExtras::none) << "the level select";

    for (const PlayerKind kind : {PlayerKind::nibly, PlayerKind::kitty}) {
        SCOPED_TRACE(kind == PlayerKind::kitty ? "kitty" : "nibly");
        Level level = with_dialogues(quiet_level());
        level.player_type = kind;
        Game game(std::move(level));
        const TouchExtras running =
            kind == PlayerKind::kitty ? TouchExtras::climbing : TouchExtras::none;
        EXPECT_EQ(touch_extras(game.state), TouchExtras::none) << "the start dialogue";
        game.flow().paused = true;
        // The pause is looked at before the dialogue: the same lines are queued as in the check
        // above, yet "back" is now offered.
        EXPECT_EQ(touch_extras(game.state), TouchExtras::back) << "paused in a dialogue";
        game.flow().paused = false;
        game.play().dialogue = {};
        EXPECT_EQ(touch_extras(game.state), running) << "running";
        game.frame(pressed({Key::escape}));
        EXPECT_EQ(touch_extras(game.state), TouchExtras::back) << "paused";
        game.frame(pressed({Key::escape}));
        EXPECT_EQ(touch_extras(game.state), running) << "resumed";
        game.play().over = true;
        // The kitty loses its climbing buttons here too, as nothing runs under an overlay.
        EXPECT_EQ(touch_extras(game.state), TouchExtras::none) << "an overlay";
    }
}
