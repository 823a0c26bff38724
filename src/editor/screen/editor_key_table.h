/*
 * Ties each editor key to the raylib key behind it and to a printable name, in one table indexed
 * by the key's own value. A check at compile time keeps positions and values in step, which lets
 * key_name index directly without searching. A new key therefore needs its entry at the same
 * position here as in the enum.
 */
#pragma once
// Every key the editor reads, in the order of EditorKey: raylib's key, which the window
// samples for it, and the key's name as the key sheet prints it.

#include <array>
#include <cstddef>

#include "editor/ops/editor_input.h"
#include "raylib.h"

struct EditorKeyEntry {
    EditorKey key;
    KeyboardKey raylib_key;
    // Not unique: the left and right Shift share a name, as do the two Ctrl keys, so a name cannot
    // be turned back into one key.
    const char* name;
};

// clang-format off
constexpr std::array<EditorKeyEntry, EDITOR_KEY_COUNT> EDITOR_KEY_TABLE{{
    {EditorKey::grave, KEY_GRAVE, "`"},
    {EditorKey::one, KEY_ONE, "1"},
    {EditorKey::two, KEY_TWO, "2"},
    {EditorKey::three, KEY_THREE, "3"},
    {EditorKey::four, KEY_FOUR, "4"},
    {EditorKey::five, KEY_FIVE, "5"},
    {EditorKey::six, KEY_SIX, "6"},
    {EditorKey::seven, KEY_SEVEN, "7"},
    {EditorKey::eight, KEY_EIGHT, "8"},
    {EditorKey::nine, KEY_NINE, "9"},
    {EditorKey::zero, KEY_ZERO, "0"},
    {EditorKey::q, KEY_Q, "Q"},
    {EditorKey::w, KEY_W, "W"},
    {EditorKey::e, KEY_E, "E"},
    {EditorKey::r, KEY_R, "R"},
    {EditorKey::t, KEY_T, "T"},
    {EditorKey::y, KEY_Y, "Y"},
    {EditorKey::u, KEY_U, "U"},
    {EditorKey::i, KEY_I, "I"},
    {EditorKey::o, KEY_O, "O"},
    {EditorKey::p, KEY_P, "P"},
    {EditorKey::a, KEY_A, "A"},
    {EditorKey::s, KEY_S, "S"},
    {EditorKey::d, KEY_D, "D"},
    {EditorKey::f, KEY_F, "F"},
    {EditorKey::g, KEY_G, "G"},
    {EditorKey::h, KEY_H, "H"},
    {EditorKey::j, KEY_J, "J"},
    {EditorKey::k, KEY_K, "K"},
    {EditorKey::l, KEY_L, "L"},
    {EditorKey::z, KEY_Z, "Z"},
    {EditorKey::x, KEY_X, "X"},
    {EditorKey::c, KEY_C, "C"},
    {EditorKey::v, KEY_V, "V"},
    {EditorKey::b, KEY_B, "B"},
    {EditorKey::n, KEY_N, "N"},
    {EditorKey::up, KEY_UP, "Up"},
    {EditorKey::left, KEY_LEFT, "Left"},
    {EditorKey::down, KEY_DOWN, "Down"},
    {EditorKey::right, KEY_RIGHT, "Right"},
    {EditorKey::left_shift, KEY_LEFT_SHIFT, "Shift"},
    {EditorKey::right_shift, KEY_RIGHT_SHIFT, "Shift"},
    {EditorKey::minus, KEY_MINUS, "-"},
    {EditorKey::equal, KEY_EQUAL, "="},
    {EditorKey::backspace, KEY_BACKSPACE, "Backspace"},
    {EditorKey::enter, KEY_ENTER, "Enter"},
    {EditorKey::tab, KEY_TAB, "Tab"},
    {EditorKey::left_control, KEY_LEFT_CONTROL, "Ctrl"},
    {EditorKey::right_control, KEY_RIGHT_CONTROL, "Ctrl"},
    {EditorKey::f1, KEY_F1, "F1"},
    {EditorKey::f2, KEY_F2, "F2"},
    {EditorKey::f5, KEY_F5, "F5"},
    {EditorKey::f6, KEY_F6, "F6"},
    {EditorKey::delete_key, KEY_DELETE, "Delete"},
    {EditorKey::escape, KEY_ESCAPE, "Escape"},
    {EditorKey::f3, KEY_F3, "F3"},
    {EditorKey::home, KEY_HOME, "Home"},
    {EditorKey::end, KEY_END, "End"},
}};
// clang-format on

// The table is looked up by position.
constexpr bool editor_key_table_in_order() {
    // This catches a missing entry too. The array's size is fixed, so an entry left out at the end
    // is zero-filled, and its key of value 0 does not match its position.
    for (size_t i = 0; i < EDITOR_KEY_TABLE.size(); ++i) {
        if (size_t(EDITOR_KEY_TABLE[i].key) != i) return false;
    }
    return true;
}
static_assert(editor_key_table_in_order());

// Valid only for real keys: a value of EDITOR_KEY_COUNT or more would index past the table.
constexpr const char* key_name(EditorKey key) {
    return EDITOR_KEY_TABLE[size_t(key)].name;
}
