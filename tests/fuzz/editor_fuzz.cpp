// The editor's operations in fuzzed sequences on a fuzzed level, each frame followed by a
// save and a re-read: whatever was done, the saved file must read back as the level the
// editor holds, byte for byte the writer's own form, and no operation may crash, read out
// of bounds or hit undefined behaviour.
//
// Input: a level document, then a line "#edits", then four bytes per editor frame:
//   key       one key pressed (and held) this frame: byte % 48, 47 for none
//   modifiers bit 0 shift held, bit 1 left mouse button held, bit 2 Backspace pressed,
//             bit 3 the key was already down (held, not pressed)
//   x, y      the mouse at window point (byte * 4 - 32), so also beyond the window's edges
// Tab (leaving the editor) ends the sequence.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/editor_frame.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "level/level_file.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

constexpr std::string_view EDITS_MARK = "\n#edits\n";
// Larger grids make each save slow without reaching new code.
constexpr size_t MAX_CELLS = 40000;

// Saves go to a private folder in memory, removed at exit.
std::string save_path() {
    static const std::string path = [] {
        std::string dir = "/dev/shm/tovekin-editor-fuzz-XXXXXX";
        if (!::mkdtemp(dir.data())) {
            dir = std::filesystem::temp_directory_path() / "tovekin-editor-fuzz-XXXXXX";
            if (!::mkdtemp(dir.data())) std::abort();
        }
        static const std::string removed_at_exit = dir;
        std::atexit([] { std::filesystem::remove_all(removed_at_exit); });
        return dir + "/level.json";
    }();
    return path;
}

size_t cell_count(const EditorState& state) {
    return grid_height(state) * grid_width(state);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "editor fuzz: %s\n", what);
    std::abort();
}

std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file) fail("the saved file cannot be read");
    return bytes.str();
}

// The file now on disk must be exactly the writer's form of the editor's level and read
// back as that level.
void check_saved(const EditorState& state) {
    const std::string bytes = file_bytes(state.path);
    if (bytes != level_document(state.level)) fail("the saved bytes are not the level's document");
    const Result<ParsedLevel> again = read_level(bytes);
    if (!again) fail("the saved file is not a valid level");
    if (!(*again == state.level)) fail("the saved file reads back as another level");
}

// The last save is also read the way the game reads a level file: whole while within the
// size limit, refused as FileTooBig beyond it.
void check_loads(const EditorState& state) {
    const Result<ParsedLevel> loaded = load_level_file(state.path);
    if (level_document(state.level).size() > MAX_LEVEL_FILE_BYTES) {
        if (loaded || loaded.error() != Error::FileTooBig)
            fail("an oversized save was not FileTooBig");
        return;
    }
    if (!loaded || !(*loaded == state.level)) fail("the game cannot load the saved level");
}

EditorInput frame_input(const uint8_t* op) {
    EditorInput input;
    const unsigned key = op[0] % (EDITOR_KEY_COUNT + 1);
    if (key < EDITOR_KEY_COUNT) {
        input.held = uint64_t(1) << key;
        if (!(op[1] & 8)) input.pressed = input.held;
    }
    if (op[1] & 1) input.held |= editor_key_bit(EditorKey::left_shift);
    input.left_button = op[1] & 2;
    if (op[1] & 4) {
        input.held |= editor_key_bit(EditorKey::backspace);
        input.pressed |= editor_key_bit(EditorKey::backspace);
    }
    input.mouse = {float(op[2]) * 4 - 32, float(op[3]) * 4 - 32};
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t mark = input.find(EDITS_MARK);
    Result<ParsedLevel> level = read_level(input.substr(0, mark));
    if (!level) return -1;

    size_t widest = 1;
    for (const TileRow& row : level->tiles)
        widest = std::max(widest, row.size());
    if (widest * std::max<size_t>(level->tiles.size(), 1) > MAX_CELLS) return -1;

    EditorState state = editor_state_for(save_path(), std::move(*level));
    if (!save_editor_level(state)) fail("saving the opened level failed");
    check_saved(state);
    if (mark == std::string_view::npos) {
        check_loads(state);
        return 0;
    }

    const std::string_view edits = input.substr(mark + EDITS_MARK.size());
    for (size_t at = 0; at + 4 <= edits.size(); at += 4) {
        const auto* op = reinterpret_cast<const uint8_t*>(edits.data() + at);
        const EditorInput frame = frame_input(op);
        if (leaves_editor(frame)) break;
        if (!update_editor(state, frame)) fail("an editor frame failed");
        if (!save_editor_level(state)) fail("saving failed");
        check_saved(state);
        if (cell_count(state) > MAX_CELLS) break;
    }
    check_loads(state);
    return 0;
}
