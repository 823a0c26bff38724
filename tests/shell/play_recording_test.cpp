// A play recorded in the window is played again by the server from the level's first
// frame: the recorded script must reach the state the window's play reached, whatever the
// devices did between frames.

#include "game/play_recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "author/script_play.h"
#include "game/play_flow.h"
#include "level/catalogue.h"
#include "level/read_level.h"

namespace {

std::vector<ScriptRun> level_one_win() {
    std::ifstream in(std::string(REPLAY_DIR) + "/level-01.replay");
    std::stringstream text;
    text << in.rdbuf();
    auto script = parse_replay_script(text.str());
    EXPECT_TRUE(script.has_value());
    return script ? *script : std::vector<ScriptRun>{};
}

// The frames of a script as the devices would give them.
std::vector<InputFrame> frames_of(const std::vector<ScriptRun>& script) {
    std::vector<InputFrame> frames;
    uint16_t previous = 0;
    for (const ScriptRun& run : script) {
        for (uint32_t i = 0; i < run.frames; ++i) {
            frames.push_back(input_after(previous, run.held));
            previous = run.held;
        }
    }
    return frames;
}

ParsedLevel level_one() {
    Result<ParsedLevel> level = read_level(catalogue_entry(0));
    EXPECT_TRUE(level.has_value());
    return *level;
}

struct Played {
    GameState game;
};

// The window's play: every frame recorded, and the play updated with what was recorded.
void play_live(Played& live, const std::vector<InputFrame>& frames) {
    ASSERT_TRUE(play_level(live.game, level_one(), 0).has_value());
    start_play_recording(live.game);
    for (const InputFrame& sampled : frames) {
        if (!live.game.play) break;
        FrameSounds sounds;
        ASSERT_TRUE(update_play_frame(live.game, sampled, sounds).has_value());
    }
}

struct Case {
    const char* name;
    std::function<void(std::vector<InputFrame>&)> change;
    bool still_wins;  // the level's win is not moved by what changed
};

// A pause of `frames` frames at `at` that `pause` begins, ended by Escape; the keys held
// before it stay down through it.
void insert_pause(std::vector<InputFrame>& frames, size_t at, InputFrame pause, int length) {
    const uint16_t held = frames[at - 1].held;
    const uint16_t escape = key_bit(Key::escape);
    std::vector<InputFrame> paused(size_t(length), InputFrame{held, 0});
    paused.front() = pause;
    paused.front().held |= held;
    paused.push_back({uint16_t(held | escape), escape});
    frames.insert(frames.begin() + ptrdiff_t(at), paused.begin(), paused.end());
    frames[at + paused.size()] = input_after(held, frames[at + paused.size()].held);
}

// What the devices may do that a script cannot say as it is.
const Case CASES[] = {
    {"as the script says", [](std::vector<InputFrame>&) {}, true},
    {"Enter still down from the list that started the level",
     [](std::vector<InputFrame>& frames) {
         std::vector<InputFrame> held_over(8, InputFrame{key_bit(Key::enter), 0});
         frames.insert(frames.begin(), held_over.begin(), held_over.end());
     },
     true},
    {"keys tapped and released between two frames",
     [](std::vector<InputFrame>& frames) {
         for (InputFrame& f : frames)
             f.held = uint16_t(f.held & ~f.pressed);
     },
     true},
    {"the window left while playing, Escape resuming later",
     [](std::vector<InputFrame>& frames) {
         insert_pause(frames, 80, InputFrame{0, 0, true}, 20);
     },
     false},
    {"the window left while paused",
     [](std::vector<InputFrame>& frames) {
         insert_pause(frames, 80, InputFrame{key_bit(Key::escape), key_bit(Key::escape)}, 10);
         frames[83].focus_lost = true;
     },
     false},
};

}  // namespace

TEST(PlayRecording, PlayedAgainReachesTheStateOfTheWindowsPlay) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        std::vector<InputFrame> frames = frames_of(level_one_win());
        c.change(frames);
        Played live;
        play_live(live, frames);
        ASSERT_TRUE(live.game.play);

        GameState again;
        ASSERT_TRUE(play_level(again, level_one(), 0).has_value());
        ASSERT_TRUE(live.game.recording);
        ASSERT_TRUE(play_script(again, live.game.recording->runs).has_value());
        ASSERT_TRUE(again.play);
        EXPECT_EQ(again.play->frame_count, live.game.play->frame_count);
        EXPECT_EQ(again.play->player_pos.x, live.game.play->player_pos.x);
        EXPECT_EQ(again.play->player_pos.y, live.game.play->player_pos.y);
        EXPECT_EQ(again.play->won, live.game.play->won);
        EXPECT_EQ(again.flow.paused, live.game.flow.paused);
        // A clear sent from such a play is verified.
        if (c.still_wins) {
            EXPECT_TRUE(live.game.play->won);
        }
    }
}

TEST(PlayRecording, AKeyHeldFromBeforeTheStartCountsOnceItGoesDownAgain) {
    Played live;
    ASSERT_TRUE(play_level(live.game, level_one(), 0).has_value());
    PlayRecording recording;
    const uint16_t right = key_bit(Key::right);
    EXPECT_EQ(record_play_input(recording, {right, 0}, live.game).held, 0);
    EXPECT_EQ(record_play_input(recording, {0, 0}, live.game).held, 0);
    const InputFrame again = record_play_input(recording, {right, right}, live.game);
    EXPECT_EQ(again.held, right);
    EXPECT_EQ(again.pressed, right);
}
