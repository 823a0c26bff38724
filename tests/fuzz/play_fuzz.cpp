// A fuzzed level played with a fuzzed key script through the headless play-frame logic:
// whatever the level and the keys, a frame must not crash, read out of bounds, hit
// undefined behaviour or hang, and a step must not carry the player into a solid block
// (on grids small enough for the 16-bit pixel positions; a player placed inside a block
// may stay there). A box that lands or stops against a cell may end a float step inside
// it, as the positions are float sums; that is resting against it, not entering it.
//
// Input: a level document, then a line "#script", then a replay script ("COUNT KEYS" per
// line, as tovekin-tool replay reads). Without the line the level is played with no key
// held. At most MAX_FRAMES frames are played.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "game/play_flow.h"
#include "game/replay_script.h"
#include "level/read_level.h"
#include "sim/bodies.h"
#include "sim/collision.h"

namespace {

constexpr uint32_t MAX_FRAMES = 4000;
constexpr uint32_t FRAMES_WITHOUT_SCRIPT = 600;
constexpr std::string_view SCRIPT_MARK = "\n#script\n";

std::vector<ScriptRun> script_of(std::string_view text, bool& valid) {
    valid = true;
    if (text.empty()) return {{FRAMES_WITHOUT_SCRIPT, 0}};
    auto runs = parse_replay_script(text);
    if (!runs) {
        valid = false;
        return {};
    }
    return std::move(*runs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t mark = input.find(SCRIPT_MARK);
    const std::string_view document = input.substr(0, mark);
    const std::string_view script_text = mark == std::string_view::npos
                                             ? std::string_view()
                                             : input.substr(mark + SCRIPT_MARK.size());

    bool valid = false;
    const std::vector<ScriptRun> script = script_of(script_text, valid);
    if (!valid) return -1;  // not worth keeping: the level would not even be played
    Result<ParsedLevel> level = read_level(document);
    if (!level) return -1;

    const bool exact = level->tiles.size() <= LARGEST_PLAYABLE_GRID &&
                       (level->tiles.empty() || level->tiles[0].size() <= LARGEST_PLAYABLE_GRID);
    GameState game;
    if (!play_level(game, std::move(*level), 0)) return 0;
    uint32_t frames = 0;
    uint16_t previous = 0;
    for (const ScriptRun& run : script) {
        for (uint32_t i = 0; i < run.frames && frames < MAX_FRAMES; ++i, ++frames) {
            const PlayState& before = *game.play;
            const uint32_t level_frame = before.frame_count;
            const bool was_clear = !box_sunk_into_block(before.tiles, player_box(before));
            FrameSounds sounds;
            if (!update_play_frame(game, input_after(previous, run.held), sounds)) {
                return 0;  // only OutOfMemory can end a frame
            }
            previous = run.held;
            if (!game.play) return 0;  // back on the level select screen
            const PlayState& after = *game.play;
            const bool one_step = after.frame_count == level_frame + 1;  // no retry, same level
            if (exact && was_clear && one_step &&
                box_sunk_into_block(after.tiles, player_box(after))) {
                std::abort();
            }
        }
    }
    return 0;
}
