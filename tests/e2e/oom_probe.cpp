// The game's way from a level file to play, headless, under an allocator that runs out:
// the editor opens the file, reshapes and fills it and saves it, the saved file is read
// and played through the play-frame logic with a key script. The program ends as the game
// does, through the same exit routine.
//
//   oom_probe LEVEL SCRIPT count        runs with every allocation granted and prints how
//                                       many there were after start-up
//   oom_probe LEVEL SCRIPT N            refuses every allocation after the first N

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_open.h"
#include "editor/ops/editor_save.h"
#include "editor_input_builder.h"
#include "game/replay_script.h"
#include "failing_alloc.h"
#include "game/exit_status.h"
#include "game/play_flow.h"
#include "game/replay_script.h"
#include "level/level_file.h"

namespace {

EditorInput shift_press(EditorKey key, Vec2 mouse) {
    return editor_input({key}, {EditorKey::left_shift}, mouse);
}

EditorInput ctrl_press(EditorKey key, Vec2 mouse) {
    return editor_input({key}, {EditorKey::left_control}, mouse);
}

EditorInput ctrl_drag(Vec2 mouse) {
    EditorInput in;
    in.mouse = mouse;
    in.left_button = true;
    in.held = editor_key_bit(EditorKey::left_control);
    return in;
}

// Every list and the grid grow: rows and columns duplicated, an enemy, a carrot and a
// finish cell added, those cells selected, copied (the clipboard's text), pasted, filled
// and flood-filled, a cell painted, and the level saved.
std::vector<EditorInput> edits() {
    const Vec2 cell{432 + 40, 432 + 40};       // the cell at row 1, column 1
    const Vec2 below{432 + 80, 432 + 80};      // row 2, column 2
    const Vec2 further{432 + 120, 432 + 120};  // row 3, column 3
    std::vector<EditorInput> frames = {
        shift_press(EditorKey::down, cell),
        shift_press(EditorKey::right, cell),
        shift_press(EditorKey::one, cell),
        shift_press(EditorKey::c, cell),
        shift_press(EditorKey::z, cell),
        ctrl_drag(cell),
        ctrl_drag(below),
        EditorInput{},
        ctrl_press(EditorKey::c, cell),
        ctrl_press(EditorKey::v, further),
        ctrl_press(EditorKey::f, further),
        ctrl_press(EditorKey::escape, further),
        ctrl_press(EditorKey::f, cell),
    };
    EditorInput paint;
    paint.mouse = cell;
    paint.left_button = true;
    frames.push_back(paint);
    EditorInput save;
    save.pressed = save.held = editor_key_bit(EditorKey::enter);
    frames.push_back(save);
    return frames;
}

Result<void> edit_save_and_play(const std::string& path, const std::vector<EditorInput>& frames,
                                const std::vector<ScriptRun>& script) {
    Result<EditorState> editor = open_editor(path);
    if (!editor) return std::unexpected(editor.error());
    for (const EditorInput& frame : frames) {
        Result<EditorFrameResult> done = update_editor(*editor, frame);
        if (!done) return std::unexpected(done.error());
        if (done->save) {
            if (Result<void> saved = save_editor_level(*editor); !saved) return saved;
        }
    }

    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    GameState game;
    if (Result<void> started = play_level(game, std::move(*level), 0); !started) return started;
    uint16_t previous = 0;
    for (const ScriptRun& run : script) {
        for (uint32_t i = 0; i < run.frames && game.play; ++i) {
            FrameSounds sounds;
            Result<void> frame = update_play_frame(game, input_after(previous, run.held), sounds);
            if (!frame) return frame;
            previous = run.held;
        }
    }
    return {};
}

int usage() {
    std::fputs("usage: oom_probe LEVEL SCRIPT count|N\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    std::ifstream file(argv[2], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const auto script = parse_replay_script(text.str());
    if (!file || !script) return usage();
    const std::vector<EditorInput> frames = edits();
    const std::string path = argv[1];
    const std::string_view mode = argv[3];

    if (mode == "count") {
        count_allocations();
    } else {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(argv[3], &end, 10);
        if (*end != '\0' || mode.empty()) return usage();
        fail_allocations_after(n);
    }
    const int status =
        run_to_exit_status([&] { return edit_save_and_play(path, frames, *script); });
    if (mode == "count") {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%llu\n",
                                    static_cast<unsigned long long>(allocations_made()));
        if (::write(STDOUT_FILENO, line, size_t(n)) != n) return 2;
    }
    return status;
}
