// The service's check of a replay (a clear, or the author's replay of an upload), per
// frame, against step_play's own cost on the same keys: the check plays every frame
// through the play-frame logic from the level's first frame, start dialogue included, so
// what it costs beyond the simulation is the flow around it. Goal: at most 1.2 of it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "author/script_play.h"
#include "game/play_flow.h"
#include "game/replay_script.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "proving/replay_play.h"
#include "sim/step_play.h"

namespace {

struct Replay {
    Level level;
    std::vector<ScriptRun> script;
    int64_t frames = 0;
};

// Built-in level `n` (from 1) and its winning replay.
Replay built_in(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/level-%02d.replay", n);
    std::ifstream file(std::string(REPLAY_DIR) + name);
    std::stringstream text;
    text << file.rdbuf();
    Replay r{*read_level(catalogue_entry(size_t(n - 1))), *parse_replay_script(text.str())};
    for (const ScriptRun& run : r.script)
        r.frames += run.frames;
    return r;
}

// step_play alone on the frames the check steps the simulation: from the state in which
// the start dialogue has been read through, with the replay's keys from there on.
void BM_StepPlayOnTheReplaysFrames(benchmark::State& state) {
    const Replay r = built_in(int(state.range(0)));
    std::vector<uint16_t> held;  // the keys of every frame
    for (const ScriptRun& run : r.script)
        held.insert(held.end(), run.frames, run.held);
    GameState game;
    if (!play_level(game, r.level, 0)) return state.SkipWithError("the level is not played");
    std::optional<PlayState> start;
    size_t first = 0;  // the first frame after the dialogue
    const auto observe = [&](uint64_t frame, const GameState& now) {
        if (!start && now.play && now.play->dialogue.lines.empty()) {
            start = *now.play;
            first = size_t(frame);
        }
    };
    if (!play_script(game, r.script, observe) || !start) {
        return state.SkipWithError("no frame after the dialogue");
    }
    int64_t steps = 0;
    for (auto _ : state) {
        PlayState play = *start;
        for (size_t i = first; i < held.size() && !play.over; ++i, ++steps) {
            FrameSounds sounds;
            benchmark::DoNotOptimize(step_play(play, input_after(held[i - 1], held[i]), sounds));
        }
        benchmark::DoNotOptimize(play.player_pos);
    }
    state.SetItemsProcessed(steps);
}

void BM_ReplayChecked(benchmark::State& state) {
    const Replay r = built_in(int(state.range(0)));
    for (auto _ : state) {
        const Result<ReplayPlay> play = play_replay(r.level, r.script);
        if (!play || !play->won) state.SkipWithError("the replay does not win");
        benchmark::DoNotOptimize(play);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * r.frames);
}

// The longest replay (level 9, two minutes of play) and a busy one (level 5).
BENCHMARK(BM_StepPlayOnTheReplaysFrames)->Arg(5)->Arg(9);
BENCHMARK(BM_ReplayChecked)->Arg(5)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
