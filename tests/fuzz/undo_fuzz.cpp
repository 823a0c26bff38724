// Undo and redo in fuzzed sequences of editor frames on a fuzzed level (Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z among every other key, strokes and Backspace, Ctrl drags with copy, cut,
// paste through the clipboard's text or the editor's own copy, fill, flood fill, Delete and
// Escape, and the properties panel of F2 with its keys, typed characters and clicks):
// undoing every step must give the level as opened, its document byte for byte, and redoing
// as many steps must give the document from before the undo. The history's byte count must match
// its steps throughout.
//
// Input: see editor_frames.h. Tab (leaving the editor) ends the sequence.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_state.h"
#include "editor_frames.h"
#include "editor_input_builder.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "undo fuzz: %s\n", what);
    std::abort();
}

void check_byte_count(const EditHistory& history) {
    size_t bytes = 0;
    for (const EditStep& step : history.steps)
        bytes += step_bytes(step);
    if (bytes != history.bytes) fail("the history's byte count is not its steps'");
}

EditorInput with_ctrl(EditorKey key, bool shift) {
    if (shift) return editor_input({key}, {EditorKey::right_control, EditorKey::right_shift});
    return editor_input({key}, {EditorKey::right_control});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t mark = input.find(EDITS_MARK);
    if (mark == std::string_view::npos) return -1;
    Result<ParsedLevel> level = read_level(input.substr(0, mark));
    if (!level) return -1;
    if (padded_cells(*level) > MAX_CELLS) return -1;

    EditorState state = editor_state_for("undo-fuzz.json", std::move(*level));
    const std::string opened = level_document(state.level);
    const std::string_view edits = input.substr(mark + EDITS_MARK.size());
    const bool ran = run_edit_frames(
        state, edits, [&] { return grid_height(state) * grid_width(state) <= MAX_CELLS; });
    if (!ran) fail("an editor frame failed");
    check_byte_count(state.history);
    // Fewer frames than the cap, so no step has been dropped.
    if (state.history.steps.size() >= HISTORY_MAX_STEPS) return 0;

    const std::string edited = level_document(state.level);
    const size_t redo_pending = state.history.undone;
    const EditorInput undo = with_ctrl(EditorKey::z, false);
    size_t undone = 0;
    while (can_undo(state.history)) {
        if (!update_editor(state, undo)) fail("an undo frame failed");
        ++undone;
    }
    if (level_document(state.level) != opened) fail("undoing everything is not the opened level");

    for (size_t i = 0; i < undone; ++i) {
        const EditorInput redo = with_ctrl(i % 2 ? EditorKey::y : EditorKey::z, i % 2 == 0);
        if (!update_editor(state, redo)) fail("a redo frame failed");
    }
    if (level_document(state.level) != edited) fail("redoing is not the edited level");
    if (state.history.undone != redo_pending) fail("the steps to redo are not as they were");
    check_byte_count(state.history);
    return 0;
}
