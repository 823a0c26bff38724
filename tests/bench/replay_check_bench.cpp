// The service's check of a replay (a clear, or the author's replay of an upload), per
// frame, against step_play's own cost on the same keys: the check plays every frame
// through the play-frame logic from the level's first frame, start dialogue included, so
// what it costs beyond the simulation is the flow around it. Goal: at most 1.2 of it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "author/replay_script.h"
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

void BM_StepPlayOnTheReplaysKeys(benchmark::State& state) {
    const Replay r = built_in(int(state.range(0)));
    const PlayState start = *build_play_state(r.level);
    int64_t steps = 0;  // the keys steer another way without the dialogue: count real steps
    for (auto _ : state) {
        PlayState play = start;
        uint16_t previous = 0;
        for (const ScriptRun& run : r.script) {
            for (uint32_t i = 0; i < run.frames && !play.over; ++i, ++steps) {
                FrameSounds sounds;
                benchmark::DoNotOptimize(step_play(play, input_after(previous, run.held), sounds));
                previous = run.held;
            }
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
BENCHMARK(BM_StepPlayOnTheReplaysKeys)->Arg(5)->Arg(9);
BENCHMARK(BM_ReplayChecked)->Arg(5)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
