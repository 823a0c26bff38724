// The editor's operations in fuzzed sequences on a fuzzed level, each frame followed by a
// save and a re-read: whatever was done, the saved file must read back as the level the
// editor holds, byte for byte the writer's own form, and no operation may crash, read out
// of bounds or hit undefined behaviour.
//
// Input: see editor_frames.h. Tab (leaving the editor) ends the sequence. A level longer
// than the game reads is not saved: the file keeps the last level that was.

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

#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_save.h"
#include "editor/ops/editor_state.h"
#include "editor_frames.h"
#include "level/level_file.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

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

// The file's bytes; none when there is no file.
std::string file_bytes(const std::string& path) {
    if (!std::filesystem::exists(path)) return {};
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file) fail("the saved file cannot be read");
    return bytes.str();
}

// Saves the editor's level. Within the size limit the file on disk must then be exactly
// the writer's form of the level and read back as that level; beyond it the save must be
// refused as FileTooBig with the file as it was. Returns the bytes now on disk.
std::string save_and_check(const EditorState& state, const std::string& on_disk) {
    const std::string document = level_document(state.level);
    const Result<void> saved = save_editor_level(state);
    const std::string bytes = file_bytes(state.path);
    if (document.size() > MAX_LEVEL_FILE_BYTES) {
        if (saved || saved.error() != Error::FileTooBig) fail("an oversized save was not refused");
        if (bytes != on_disk) fail("a refused save changed the file");
        return bytes;
    }
    if (!saved) fail("saving failed");
    if (bytes != document) fail("the saved bytes are not the level's document");
    const Result<ParsedLevel> again = read_level(bytes);
    if (!again) fail("the saved file is not a valid level");
    if (!(*again == state.level)) fail("the saved file reads back as another level");
    return bytes;
}

// The last save is also read the way the game reads a level file.
void check_loads(const EditorState& state, const std::string& on_disk) {
    if (on_disk.empty()) return;  // the opened level itself was too long to save
    const Result<ParsedLevel> loaded = load_level_file(state.path);
    if (!loaded || level_document(*loaded) != on_disk) fail("the game cannot load the saved level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t mark = input.find(EDITS_MARK);
    Result<ParsedLevel> level = read_level(input.substr(0, mark));
    if (!level) return -1;

    if (padded_cells(*level) > MAX_CELLS) return -1;

    EditorState state = editor_state_for(save_path(), std::move(*level));
    std::filesystem::remove(state.path);
    std::string on_disk;  // nothing saved yet
    on_disk = save_and_check(state, on_disk);
    if (mark == std::string_view::npos) {
        check_loads(state, on_disk);
        return 0;
    }

    const std::string_view edits = input.substr(mark + EDITS_MARK.size());
    const bool ran = run_edit_frames(state, edits, [&] {
        on_disk = save_and_check(state, on_disk);
        return cell_count(state) <= MAX_CELLS;
    });
    if (!ran) fail("an editor frame failed");
    check_loads(state, on_disk);
    return 0;
}
