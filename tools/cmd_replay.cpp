// tovekin-tool replay: plays a level headless through the play-frame logic, one script
// frame per play frame, starting with the level's start dialogue, and prints what happened.

#include <cstdio>
#include <optional>
#include <string>

#include "author/script_play.h"
#include "commands.h"
#include "game/replay_script.h"
#include "number_arg.h"
#include "script_file.h"

namespace {

// Turns a level and a key script into JSON on stdout and an exit status. Arguments are parsed into
// views that point into the argument list, then the script is loaded before the level is started,
// so a bad script stops the run early. play_script advances the one GameState and, with --trace,
// calls back into print_trace, so frame objects come out first and the summary last. With
// --expect, the state left at the end decides between status 0 and 1.
struct ReplayOptions {
    std::string_view level;
    std::string_view script;
    bool trace = false;
    std::optional<bool> expect_won;  // present with --expect: won (true) or lost (false)
};

// Options may stand before, between or after the two positional arguments, of which the first is
// the level and the second the script. A repeated --expect keeps its last value.
std::optional<ReplayOptions> parse_options(ToolArgs args) {
    ReplayOptions options;
    int positional = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--view" && i + 1 < args.size()) {
            // Kept so that older command lines still run: enemies wake by what the canvas
            // shows, whatever the window, so there is no view to set any more.
            const std::optional<float> edge = parse_float_arg(args[++i]);
            if (!edge || *edge < 0) return std::nullopt;
        } else if (arg == "--expect" && i + 1 < args.size()) {
            const std::string_view outcome = args[++i];
            if (outcome != "won" && outcome != "lost") return std::nullopt;
            options.expect_won = outcome == "won";
        } else if (arg.starts_with("--") || positional == 2) {
            // Besides unknown options and a third positional, this catches --view or --expect
            // given last: with no value after it, its own branch is skipped.
            return std::nullopt;
        } else {
            (positional++ == 0 ? options.level : options.script) = arg;
        }
    }
    if (positional != 2) return std::nullopt;
    return options;
}

const char* boolean(bool b) {
    return b ? "true" : "false";
}

// Appends printf-style text to `out`.
template <typename... Args>
void append(std::string& out, const char* format, Args... args) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    out.append(buffer, size_t(n < 0 ? 0 : n));
}

// One line per frame; floats as %.9g so that they read back as the same 32-bit values.
void print_trace(uint64_t frame, const GameState& game) {
    // Needs a level in play: the observer in run_replay checks that before calling.
    const PlayState& p = *game.play;
    const PlayFlow& flow = game.flow;
    std::string line;
    append(line, "{\"frame\":%llu,\"level_index\":%u,\"frame_count\":%u,",
           (unsigned long long)frame, game.level_index, p.frame_count);
    append(line, "\"x\":%.9g,\"y\":%.9g,\"vx\":%.9g,\"vy\":%.9g,", double(p.player_pos.x),
           double(p.player_pos.y), double(p.player_vel.x), double(p.player_vel.y));
    append(line, "\"health\":%u,\"invulnerable_frames\":%u,\"action_timer\":%u,\"facing\":\"%s\",",
           unsigned(p.health), unsigned(p.invulnerable_frames), unsigned(p.action_timer),
           p.facing == Facing::left ? "left" : "right");
    append(line, "\"won\":%s,\"over\":%s,\"paused\":%s,", boolean(p.won), boolean(p.over),
           boolean(flow.paused));
    append(line,
           "\"dialogue_lines\":%zu,\"shown_chars\":%llu,\"fade_alpha\":%u,\"ending_shown\":%s,",
           p.dialogue.lines.size(), (unsigned long long)p.dialogue.shown_chars,
           unsigned(flow.fade_alpha), boolean(flow.ending_shown));
    line += "\"enemies\":[";
    // Enemies are appended one at a time, since their number varies. The comma goes before every
    // entry but the first, so an empty list gives "[]".
    for (size_t i = 0; i < p.enemies.size(); ++i) {
        const Enemy& e = p.enemies[i];
        append(line, "%s{\"kind\":\"%s\",\"x\":%.9g,\"y\":%.9g}", i ? "," : "",
               enemy_keyword(e.kind), double(e.pos.x), double(e.pos.y));
    }
    append(line, "],\"shots\":%zu,\"beams\":%zu}\n", p.shots.size(), p.beams.size());
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void print_summary(uint64_t frames, const GameState& game) {
    // Null once the level has left play. The summary then prints zeros and false for the play
    // fields, and in_play tells this apart from real zeros.
    const PlayState* p = game.play ? &*game.play : nullptr;
    std::printf(
        "{\"frames\":%llu,\"in_play\":%s,\"level_index\":%u,\"frame_count\":%u,\"won\":%s,"
        "\"over\":%s,\"health\":%u,\"enemies\":%zu}\n",
        (unsigned long long)frames, boolean(p), game.level_index, p ? p->frame_count : 0,
        boolean(p && p->won), boolean(p && p->over), p ? unsigned(p->health) : 0u,
        p ? p->enemies.size() : size_t(0));
}

}  // namespace

int run_replay(ToolArgs args) {
    const std::optional<ReplayOptions> options = parse_options(args);
    if (!options) return wrong_arguments("replay");

    const auto script = load_script("replay", options->script);
    // load_script has already printed the reason, so only the status is left to give.
    if (!script) return 2;

    GameState game;
    if (Result<void> started = start_level_arg(game, options->level); !started) {
        return fail(started.error());
    }
    const FrameObserver trace = [](uint64_t frame, const GameState& played) {
        if (played.play) print_trace(frame, played);
    };
    // Without --trace the observer is an empty function, the same as play_script's default.
    const Result<uint64_t> frames =
        play_script(game, *script, options->trace ? trace : FrameObserver{});
    if (!frames) return fail(frames.error());
    print_summary(*frames, game);
    // Output is buffered, so a failed write may show only here. It gives status 1 even if the
    // expected outcome was met.
    if (std::fflush(stdout) != 0) return 1;

    if (!options->expect_won) return 0;
    const PlayState* p = game.play ? &*game.play : nullptr;
    // Lost means over without being won, not merely unwon. If the script runs out with won and
    // over both false, neither expectation is met and the status is 1. The same holds when the
    // level has left play, as p is null.
    const bool met = p && (*options->expect_won ? p->won : p->over && !p->won);
    return met ? 0 : 1;
}
