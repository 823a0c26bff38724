#pragma once
// The editor fuzzers' input: a level document, then a line "#edits", then four bytes per
// editor frame:
//   key       one key pressed (and held) this frame: byte % (EDITOR_KEY_COUNT + 1), the
//             last value for none
//   modifiers bit 0 shift held, bit 1 left mouse button held, bit 2 Backspace pressed,
//             bit 3 the key was already down (held, not pressed), bit 4 Ctrl held,
//             bit 5 the system clipboard holds the text of the last copy or cut (else none)
//             bit 6 a character typed (for the properties panel): from the key byte, a
//             printable ASCII character, or above 0xDF one of a few beyond ASCII
//   x, y      the mouse at window point (byte * 4 - 32), so also beyond the window's edges
// The window is 864 x 864 pixels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_input.h"
#include "editor/ops/editor_keys.h"
#include "level/level.h"

constexpr std::string_view EDITS_MARK = "\n#edits\n";
constexpr size_t BYTES_PER_FRAME = 4;

// Grids stay small enough to edit and save quickly (larger ones only slow each run without
// reaching new code): at most this many cells, rows padded to the widest as the editor
// pads them.
constexpr size_t MAX_CELLS = 40000;

inline size_t padded_cells(const Level& level) {
    size_t widest = 1;
    for (const TileRow& row : level.tiles)
        widest = std::max(widest, row.size());
    return widest * std::max<size_t>(level.tiles.size(), 1);
}

inline EditorInput frame_input(const uint8_t* op) {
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
    if (op[1] & 16) input.held |= editor_key_bit(EditorKey::left_control);
    if (op[1] & 64) {
        constexpr char32_t BEYOND_ASCII[] = {U'é', U'ß', U'€', U'🐰', U'\u00a0', U'\uffff'};
        input.typed[0] = op[0] > 0xDF ? BEYOND_ASCII[op[0] % std::size(BEYOND_ASCII)]
                                      : char32_t(U' ' + op[0] % 95);
        input.typed_count = 1;
    }
    input.mouse = {float(op[2]) * 4 - 32, float(op[3]) * 4 - 32};
    input.window_size = {864, 864};
    return input;
}

// The same, with the clipboard as the window code would read it: only when the frame pastes.
// `clipboard` is the text of the last copy or cut (EditorFrameResult::clipboard_text).
inline EditorInput frame_input(const uint8_t* op, const std::string& clipboard) {
    EditorInput input = frame_input(op);
    if ((op[1] & 32) && pastes_clipboard(input)) input.clipboard = clipboard;
    return input;
}

// Runs the editor frames of `edits`, four bytes each, with the clipboard carried from frame
// to frame as the window code carries it, until a frame leaves the editor or
// `keep_going()`, asked after each frame, says no. False when a frame failed.
template <typename KeepGoing>
bool run_edit_frames(EditorState& state, std::string_view edits, KeepGoing keep_going) {
    std::string clipboard;
    for (size_t at = 0; at + BYTES_PER_FRAME <= edits.size(); at += BYTES_PER_FRAME) {
        const auto* op = reinterpret_cast<const uint8_t*>(edits.data() + at);
        const EditorInput frame = frame_input(op, clipboard);
        if (leaves_editor(frame)) break;
        const Result<EditorFrameResult> result = update_editor(state, frame);
        if (!result) return false;
        if (result->clipboard_text) clipboard = *result->clipboard_text;
        if (!keep_going()) break;
    }
    return true;
}
