// A play recorded frame by frame as the game's frames record it hands over, when it wins, a
// script that wins the level again from its first frame; a play that left the level hands
// over nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "author/script_play.h"
#include "game/play_flow.h"
#include "game/play_recording.h"
#include "game/replay_script.h"
#include "level/catalogue.h"
#include "level/read_level.h"

namespace {

std::vector<InputFrame> frames_of(const char* replay) {
    std::ifstream file(std::string(REPLAY_DIR) + "/" + replay);
    std::stringstream text;
    text << file.rdbuf();
    const auto script = parse_replay_script(text.str());
    EXPECT_TRUE(script);
    std::vector<InputFrame> frames;
    uint16_t previous = 0;
    for (const ScriptRun& run : script ? *script : std::vector<ScriptRun>{}) {
        for (uint32_t i = 0; i < run.frames; ++i) {
            frames.push_back(input_after(previous, run.held));
            previous = run.held;
        }
    }
    return frames;
}

struct Played {
    std::optional<std::string> script;  // what the recording handed over
    bool won = false;                   // the play itself
};

// Plays `frames` on a level (level 01 unless told) as the game's frames do, recording them.
Played play_recorded(const std::vector<InputFrame>& frames,
                     std::string_view level_text = catalogue_entry(0)) {
    Result<ParsedLevel> level = read_level(level_text);
    EXPECT_TRUE(level);
    GameState game;
    EXPECT_TRUE(play_level(game, std::move(*level), 0));
    start_play_recording(game);
    Played played;
    for (const InputFrame& input : frames) {
        if (!game.play) break;
        FrameSounds sounds;
        EXPECT_TRUE(update_play_frame(game, input, sounds));
        played.won = played.won || (game.play && game.play->won);
        if (std::optional<std::vector<ScriptRun>> won = take_winning_script(game)) {
            EXPECT_FALSE(played.script) << "handed over twice";
            played.script = format_replay_script(*won);
        }
    }
    return played;
}

bool wins_level_01(const std::string& text) {
    const auto script = parse_replay_script(text);
    if (!script) return false;
    Result<ParsedLevel> level = read_level(catalogue_entry(0));
    if (!level) return false;
    const Result<bool> won = script_wins(*level, 0, *script);
    return won && *won;
}

// Frames changed as a player's would differ from a replay's.
using Change = std::function<std::vector<InputFrame>(std::vector<InputFrame>)>;

// The frame after the start dialogue (the replay reads it in its first 12 frames).
constexpr size_t IN_PLAY = 20;

TEST(HandedPlayRecording, AWinHandsOverAScriptThatWinsAgain) {
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"as the replay plays it", [](auto f) { return f; }},
        {"with idle frames after the win",
         [](auto f) {
             f.insert(f.end(), 120, InputFrame{});
             return f;
         }},
        {"with a key tapped between two frames",
         [](auto f) {
             // The start dialogue's first Enter pressed and let go before the frame read
             // it: pressed, not held.
             f.front().held = 0;
             return f;
         }},
        {"paused by leaving the window, resumed with Escape",
         [](auto f) {
             // The keys held before stay held through the pause; the frame that resumes
             // plays on with Escape down as well.
             const uint16_t held = f[IN_PLAY - 1].held;
             f[IN_PLAY].held |= key_bit(Key::escape);
             f[IN_PLAY].pressed |= key_bit(Key::escape);
             std::vector<InputFrame> pause(30, InputFrame{held, 0});
             pause.front().focus_lost = true;
             f.insert(f.begin() + IN_PLAY, pause.begin(), pause.end());
             return f;
         }},
    };
    const std::vector<InputFrame> replay = frames_of("level-01.replay");
    ASSERT_FALSE(replay.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = play_recorded(c.change(replay));
        ASSERT_TRUE(played.won);
        ASSERT_TRUE(played.script);
        EXPECT_TRUE(wins_level_01(*played.script)) << *played.script;
    }
}

TEST(HandedPlayRecording, APlayThatLeftTheLevelHandsOverNothing) {
    const std::vector<InputFrame> replay = frames_of("level-01.replay");
    ASSERT_FALSE(replay.empty());
    // Paused and quit with Backspace after the start dialogue, then the winning frames.
    std::vector<InputFrame> quit(replay.begin(), replay.begin() + IN_PLAY);
    quit.push_back({key_bit(Key::escape), key_bit(Key::escape)});
    quit.push_back({});
    quit.push_back({key_bit(Key::backspace), key_bit(Key::backspace)});
    quit.insert(quit.end(), replay.begin() + IN_PLAY, replay.end());
    const Played played = play_recorded(quit);
    EXPECT_FALSE(played.won);
    EXPECT_FALSE(played.script);
}

TEST(HandedPlayRecording, APlayLostAndRetriedHandsOverAScriptThatRetriesAsItDid) {
    // The player starts on thorns, so waiting loses the level; Enter on the defeat overlay
    // retries it without its start dialogue, and a step left onto the finish wins.
    const std::string thorns =
        R"({"tiles":[[0,0,0],[1,6,1]],"start":{"row":0,"col":1},"finish":[{"row":0,"col":0}],)"
        R"("enemies":[],"start_dialogue":[{"text":"Ouch","source":null}],"carrots":[],)"
        R"("timed_spawns":[],"timer":null,"player_type":"nibly"})";
    const InputFrame enter{key_bit(Key::enter), key_bit(Key::enter)};
    std::vector<InputFrame> frames = {enter, {}, enter};
    frames.insert(frames.end(), 120, InputFrame{});
    frames.insert(frames.end(), {enter, {}, {key_bit(Key::left), key_bit(Key::left)}});
    frames.insert(frames.end(), 60, InputFrame{key_bit(Key::left), 0});

    const Played played = play_recorded(frames, thorns);
    ASSERT_TRUE(played.won);
    ASSERT_TRUE(played.script);
    const auto script = parse_replay_script(*played.script);
    ASSERT_TRUE(script);
    EXPECT_GT(script_frames(*script), 123u) << "the defeat and the retry are in the script";
    Result<ParsedLevel> level = read_level(thorns);
    ASSERT_TRUE(level);
    const Result<bool> won = script_wins(*level, 0, *script);
    ASSERT_TRUE(won);
    EXPECT_TRUE(*won) << *played.script;
}

}  // namespace
