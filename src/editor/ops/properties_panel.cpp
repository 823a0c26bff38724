/*
 * Turns a frame of keyboard and mouse input into changes of the level's settings, timed spawns and
 * dialogue lines. A frame first clamps the chosen row, then applies the keys, then a fresh click,
 * and last clamps again and scrolls. The handlers look up the row at `panel.focus`, copy its value
 * out of the level, alter the copy and hand it to a `*_recorded` or `*_typed` function, which
 * changes the level and the undo history together. Focus, caret and typing run belong together, so
 * a move to another row goes through choose_row.
 */
#include "editor/ops/properties_panel.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "editor/ops/author_view_layout.h"
#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_input.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/panel_layout.h"
#include "editor/ops/panel_rows.h"
#include "editor/ops/recorded_property_edits.h"
#include "editor/ops/text_caret.h"

namespace {

// The countdown is kept in 16 bits, so it ends at 65535. The constant itself is 32 bits wide, so
// that with_digit can compare a result before narrowing it.
constexpr uint32_t COUNTDOWN_MAX = UINT16_MAX;

// --- What the keys and clicks do to a row -------------------------------------------------

void choose_row(PropertiesPanel& panel, size_t row) {
    // Choosing the row that is already chosen keeps the caret and lets typing go on growing the
    // same undo step.
    if (panel.focus != row) {
        panel.typing_version.reset();
        panel.caret = SIZE_MAX;  // at the end of a line chosen
    }
    panel.focus = row;
}

// The countdown has one state below 0: no timer. Stepping down runs 1, 0, none and stays there;
// stepping up runs none, 0, 1 and stops at 65535. At either end the settings come out unchanged
// and change_settings_recorded records nothing.
void step_countdown(EditorState& state, int direction) {
    LevelSettings settings = settings_of(state.level);
    if (direction < 0) {
        // An empty timer does not compare equal to 0, so this catches only a timer standing at
        // zero, which a decrement would wrap to 65535.
        if (settings.timer == 0) {
            settings.timer.reset();
        } else if (settings.timer) {
            --*settings.timer;
        }
    } else if (!settings.timer) {
        settings.timer = 0;
    } else if (*settings.timer < COUNTDOWN_MAX) {
        ++*settings.timer;
    }
    change_settings_recorded(state, settings);
}

// Left (-1) and Right (+1).
void step_value(EditorState& state, PanelRow row, int direction) {
    const Level& level = state.level;
    LevelSettings settings = settings_of(level);
    switch (row.kind) {
        case PanelRowKind::character:
            // A step either way is the same flip, so `direction` plays no part here or in the next
            // two cases.
            settings.player_type =
                settings.player_type == PlayerKind::nibly ? PlayerKind::kitty : PlayerKind::nibly;
            return change_settings_recorded(state, settings);
        case PanelRowKind::facing:
            settings.start_facing =
                settings.start_facing == Facing::left ? Facing::right : Facing::left;
            return change_settings_recorded(state, settings);
        case PanelRowKind::final_level:
            settings.is_final_level = !settings.is_final_level;
            return change_settings_recorded(state, settings);
        case PanelRowKind::countdown:
            return step_countdown(state, direction);
        case PanelRowKind::timed_spawn: {
            TimedSpawn spawn = level.timed_spawns[row.index];
            // Adding ENEMY_KIND_COUNT keeps the sum from going negative: from kind 0 a step of -1
            // gives the last kind, ENEMY_KIND_COUNT - 1, where % alone would give -1. A step up
            // from the last kind wraps to 0.
            spawn.spawn.type = EnemyKind((int(spawn.spawn.type) + direction + ENEMY_KIND_COUNT) %
                                         ENEMY_KIND_COUNT);
            return change_timed_spawn_recorded(state, row.index, spawn);
        }
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line: {
            DialogueLine line = *row_line(level, row);
            // An empty source means that the player speaks. A step right before any level cell is
            // known leaves the copy unchanged, so nothing is recorded.
            if (direction < 0) {
                line.source.reset();
            } else if (state.panel.level_cell) {
                line.source = state.panel.level_cell;
            }
            return change_line_recorded(state, row_list(row.kind), row.index, line);
        }
        default:
            return;
    }
}

// The chosen line's text edited at its caret, as a typing step.
template <typename Edit>
void edit_line_text(EditorState& state, PanelRow row, Edit edit) {
    // The stored caret may be SIZE_MAX, so line_caret first fits it to this text. `edit` returns
    // text and caret together because an insertion or erasure moves both. If the text comes back
    // the same, change_line_typed records nothing.
    DialogueLine line = *row_line(state.level, row);
    CaretText edited = edit(CaretText{line.text, line_caret(state.panel, line.text)});
    line.text = std::move(edited.text);
    state.panel.caret = edited.caret;
    change_line_typed(state, row_list(row.kind), row.index, line);
}

// Left, Right, Home and End in a line's text.
bool move_caret(EditorState& state, const EditorInput& input, PanelRow row) {
    // False means that the row has no text, and panel_keys then gives Left and Right to
    // step_value. For a line the answer is true even when no caret key is pressed.
    const DialogueLine* line = row_line(state.level, row);
    if (!line) return false;
    PropertiesPanel& panel = state.panel;
    // Each key below starts from this same caret, so with several pressed in one frame the last
    // test wins: Home and End together leave the caret at the end.
    const size_t caret = line_caret(panel, line->text);
    if (is_pressed(input, CARET_LEFT_KEY)) panel.caret = caret_left(line->text, caret);
    if (is_pressed(input, CARET_RIGHT_KEY)) panel.caret = caret_right(line->text, caret);
    if (is_pressed(input, CARET_HOME_KEY)) panel.caret = 0;
    if (is_pressed(input, CARET_END_KEY)) panel.caret = line->text.size();
    return true;
}

// Appends a decimal digit: 12 and '3' give 12 * 10 + 3 = 123, and an empty value counts as 0. A
// result over the limit leaves the value as it was: 6553 takes a 5 to become 65535 but refuses a
// 6. The sum is at most 655359, which fits 32 bits. `digit` must be '0' to '9'.
std::optional<uint16_t> with_digit(std::optional<uint16_t> value, char32_t digit) {
    const uint32_t next = uint32_t(value.value_or(0)) * 10 + uint32_t(digit - U'0');
    if (next > COUNTDOWN_MAX) return value;
    return uint16_t(next);
}

// The number rows drop whatever is not a digit, and rows without a typed value drop everything.
// Changes go through the `_typed` functions, so a run of characters can become one undo step.
void type_character(EditorState& state, PanelRow row, char32_t c) {
    const bool digit = c >= U'0' && c <= U'9';
    switch (row.kind) {
        case PanelRowKind::countdown: {
            if (!digit) return;
            LevelSettings settings = settings_of(state.level);
            settings.timer = with_digit(settings.timer, c);
            return change_settings_typed(state, settings);
        }
        case PanelRowKind::timed_spawn: {
            if (!digit) return;
            TimedSpawn spawn = state.level.timed_spawns[row.index];
            // with_digit returns an empty value only when given one, and `seconds` is a plain
            // number, so the result can be dereferenced.
            spawn.seconds = *with_digit(spawn.seconds, c);
            return change_timed_spawn_typed(state, row.index, spawn);
        }
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line:
            return edit_line_text(
                state, row, [c](CaretText edit) { return insert_at_caret(std::move(edit), c); });
        default:
            return;
    }
}

// Backspace.
void erase_character(EditorState& state, PanelRow row) {
    switch (row.kind) {
        case PanelRowKind::countdown: {
            LevelSettings settings = settings_of(state.level);
            if (!settings.timer) return;
            // Erasing the only digit leaves no countdown rather than 0: 123 becomes 12, then 1,
            // then none.
            if (*settings.timer < 10) {
                settings.timer.reset();
            } else {
                *settings.timer /= 10;
            }
            return change_settings_typed(state, settings);
        }
        case PanelRowKind::timed_spawn: {
            TimedSpawn spawn = state.level.timed_spawns[row.index];
            // The second has no empty state, so erasing its only digit leaves 0, and a further
            // Backspace changes and records nothing.
            spawn.seconds /= 10;
            return change_timed_spawn_typed(state, row.index, spawn);
        }
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line:
            return edit_line_text(state, row, erase_before_caret);
        default:
            return;
    }
}

// Delete, or a click on the row's "x".
void remove_row(EditorState& state, PanelRow row) {
    // Taking an entry out shortens the list of rows, so both callers run keep_focus_in_range
    // afterwards. Each removal is an undo step of its own, never part of a typing run.
    switch (row.kind) {
        case PanelRowKind::countdown: {
            LevelSettings settings = settings_of(state.level);
            settings.timer.reset();
            return change_settings_recorded(state, settings);
        }
        case PanelRowKind::timed_spawn:
            return remove_timed_spawn_recorded(state, row.index);
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line:
            return remove_line_recorded(state, row_list(row.kind), row.index);
        default:
            return;
    }
}

// The cell a new timed spawn goes to: the one under the mouse, or the last one it was over
// on the level when it is on the panel now.
GridPos cell_for_new_spawn(const EditorState& state, Vec2 mouse, bool over_panel) {
    // When the mouse is off the panel but over no cell, the last level cell is used as well, and a
    // default GridPos if there has been none.
    if (!over_panel) {
        if (const std::optional<GridPos> cell = cursor_cell(state, mouse)) return *cell;
    }
    return state.panel.level_cell.value_or(GridPos{});
}

// Enter or a click on an "add" row; the new row is chosen. False on other rows.
bool add_at(EditorState& state, PanelRow row, Vec2 mouse, bool over_panel) {
    PanelRow added;
    switch (row.kind) {
        case PanelRowKind::add_timed_spawn:
            add_timed_spawn_recorded(state, {0, {cell_for_new_spawn(state, mouse, over_panel)}});
            // The recorder appends, so the new entry is the last one. Its index must be read after
            // the call, when the list has already grown.
            added = {PanelRowKind::timed_spawn, uint32_t(state.level.timed_spawns.size() - 1)};
            break;
        case PanelRowKind::add_start_line:
        case PanelRowKind::add_finish_line: {
            const DialogueList list = row_list(row.kind);
            add_line_recorded(state, list, {});
            added = {
                list == DialogueList::start ? PanelRowKind::start_line : PanelRowKind::finish_line,
                uint32_t(dialogue(state.level, list).size() - 1)};
            break;
        }
        default:
            return false;
    }
    // The row is looked up in the level that already holds the new entry, because adding shifts
    // the rows that follow it.
    choose_row(state.panel, panel_row_index(state.level, added));
    return true;
}

// Ctrl+Up (-1) and Ctrl+Down (+1): the chosen line changes places with its neighbour and
// stays chosen.
void move_line(EditorState& state, int direction) {
    const PanelRow row = panel_row(state.level, state.panel.focus);
    if (!is_line_row(row.kind)) return;
    const DialogueList list = row_list(row.kind);
    const size_t lines = dialogue(state.level, list).size();
    // These two checks keep the first line from going up and the last from going down; without
    // them `row.index - 1` would wrap at 0.
    if (direction < 0 && row.index == 0) return;
    if (direction > 0 && row.index + 1 >= lines) return;
    const uint32_t first = direction < 0 ? row.index - 1 : row.index;
    swap_lines_recorded(state, list, first);
    // The focus moves even when the two lines are equal and no swap is recorded, since the outcome
    // is the same as after a swap.
    choose_row(state.panel,
               panel_row_index(state.level, {row.kind, uint32_t(int(row.index) + direction)}));
}

// Relies on the panel having at least one row: with a count of 0, `count - 1` would wrap and clamp
// nothing.
void keep_focus_in_range(EditorState& state) {
    const size_t count = panel_row_count(state.level);
    state.panel.focus = std::min(state.panel.focus, count - 1);
}

// The order of the keys matters when several arrive in one frame: the row is chosen first, then
// its value or caret steps, then come typed characters, Backspace, Delete and Enter. Characters
// that arrive together with Down therefore go into the newly chosen row.
void panel_keys(EditorState& state, const EditorInput& input, Vec2 mouse, bool over_panel,
                PanelFrameResult& result) {
    PropertiesPanel& panel = state.panel;
    const bool ctrl = control_held(input);
    // Looked up anew at each use, since a key handled earlier in the frame may have moved the
    // focus or removed a row.
    const auto current = [&state] { return panel_row(state.level, state.panel.focus); };
    if (is_pressed(input, PANEL_UP_KEY)) {
        if (ctrl) {
            move_line(state, -1);
        } else if (panel.focus > 0) {
            choose_row(panel, panel.focus - 1);
        }
    }
    if (is_pressed(input, PANEL_DOWN_KEY)) {
        if (ctrl) {
            move_line(state, 1);
        } else if (panel.focus + 1 < panel_row_count(state.level)) {
            choose_row(panel, panel.focus + 1);
        }
    }
    // In a line's text Left and Right move the caret, and with Ctrl change the speaker.
    if (ctrl || !move_caret(state, input, current())) {
        // With Ctrl held move_caret is not called at all, so the caret stays put while the value
        // steps. Without Ctrl only rows that have no text get here.
        if (is_pressed(input, PANEL_BACK_KEY)) step_value(state, current(), -1);
        if (is_pressed(input, PANEL_ON_KEY)) step_value(state, current(), 1);
    }
    // Ctrl makes the keys commands, so it types nothing.
    if (!ctrl) {
        // The second bound stops the loop at EDITOR_TYPED_MAX characters even if `typed_count`
        // says more.
        for (uint8_t i = 0; i < input.typed_count && i < EDITOR_TYPED_MAX; ++i)
            type_character(state, current(), input.typed[i]);
    }
    if (is_pressed(input, ERASE_BEFORE_KEY)) erase_character(state, current());
    if (is_pressed(input, PANEL_REMOVE_KEY)) {
        // In a line's text Delete takes the character after the caret; Ctrl+Delete, the line.
        if (!ctrl && is_line_row(current().kind)) {
            edit_line_text(state, current(), erase_after_caret);
        } else {
            remove_row(state, current());
            // Clamped at once, because the Enter test below looks up the focused row in this same
            // frame.
            keep_focus_in_range(state);
        }
    }
    if (is_pressed(input, PANEL_ADD_KEY))
        result.took_enter = add_at(state, current(), mouse, over_panel);
}

void panel_click(EditorState& state, const PanelLayout& layout, Vec2 mouse, bool over_panel) {
    PropertiesPanel& panel = state.panel;
    if (!over_panel) {
        // On the level: the chosen line's speaker or timed spawn goes to the cell.
        const std::optional<GridPos> cell = cursor_cell(state, mouse);
        const PanelRow row = panel_row(state.level, panel.focus);
        if (!cell) return;
        // With a row of another kind chosen, a click on the level changes nothing.
        if (is_line_row(row.kind)) {
            DialogueLine line = *row_line(state.level, row);
            line.source = *cell;
            change_line_recorded(state, row_list(row.kind), row.index, line);
        } else if (row.kind == PanelRowKind::timed_spawn) {
            TimedSpawn spawn = state.level.timed_spawns[row.index];
            spawn.spawn.pos = *cell;
            change_timed_spawn_recorded(state, row.index, spawn);
        }
        return;
    }
    const std::optional<size_t> clicked = row_at(panel, state.level, layout, mouse);
    if (!clicked) return;
    // Read before choose_row moves the focus. A first click on a countdown or timed spawn only
    // chooses it, and a click on the row once chosen steps it.
    const bool was_chosen = panel.focus == *clicked;
    choose_row(panel, *clicked);
    const PanelRow row = panel_row(state.level, *clicked);
    // Tested before the row's own action, so that a click on the "x" of a chosen countdown clears
    // it and does not step it as well.
    if (row_can_be_removed(row) && on_remove_mark(layout, mouse)) {
        remove_row(state, row);
        keep_focus_in_range(state);
        return;
    }
    switch (row.kind) {
        case PanelRowKind::character:
        case PanelRowKind::facing:
        case PanelRowKind::final_level:
            return step_value(state, row, 1);
        case PanelRowKind::countdown:
        case PanelRowKind::timed_spawn:
            if (was_chosen) step_value(state, row, 1);
            return;
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line:
            return;
        default:
            // This is the way to the "add" rows; for other kinds add_at does nothing. Its answer
            // only matters for Enter, so it is dropped here.
            add_at(state, row, mouse, over_panel);
            return;
    }
}

// The list scrolls so that the chosen row is in view.
void scroll_to_focus(PropertiesPanel& panel, size_t rows_shown) {
    // Scrolls by the least that brings the focus into view. With 10 rows shown from row 3, focus
    // 13 gives 13 + 1 - 10 = 4, so rows 4 to 13 show; focus 2 gives 2.
    if (panel.focus < panel.first_shown) panel.first_shown = panel.focus;
    if (panel.focus >= panel.first_shown + rows_shown) {
        panel.first_shown = panel.focus + 1 - rows_shown;
    }
}

}  // namespace

void toggle_properties_panel(EditorState& state) {
    state.panel.open = !state.panel.open;
    // Typing after the panel is reopened starts a new undo step.
    state.panel.typing_version.reset();
    state.panel.button_was_down = true;  // the button held when it opens is not a click
}

PanelFrameResult update_properties_panel(EditorState& state, const EditorInput& input) {
    PropertiesPanel& panel = state.panel;
    // A paint stroke still open ends here, so that painting does not share a step with what the
    // panel changes.
    end_stroke(state.history);
    // The level may have lost rows since the last frame, and the focus must name an existing row
    // before the keys look it up.
    keep_focus_in_range(state);
    const PanelLayout layout = panel_layout(state, input.window_size);
    const bool over_panel = layout.panel.contains(input.mouse);
    // The other boxes over the level hide its cells: no click there reaches the level.
    const bool over_other_box =
        !over_panel &&
        over_view_box(state, author_view_layout(state, input.window_size), input.mouse);
    if (!over_panel && !over_other_box) {
        // Stored before the keys run, so Ctrl+Right and Enter use the cell the mouse is on in this
        // frame. Where there is no cell, the older one is kept.
        if (const std::optional<GridPos> cell = cursor_cell(state, input.mouse)) {
            panel.level_cell = cell;
        }
    }
    // Only the frame in which the button goes down counts as a click. The button's state is stored
    // even when another box takes the click, so dragging off that box with the button held does
    // not click the level.
    const bool clicked = input.left_button && !panel.button_was_down;
    panel.button_was_down = input.left_button;

    PanelFrameResult result;
    panel_keys(state, input, input.mouse, over_panel, result);
    if (clicked && !over_other_box) panel_click(state, layout, input.mouse, over_panel);
    // The keys or the click may have removed rows, and the scrolling needs a focus that exists.
    keep_focus_in_range(state);
    scroll_to_focus(panel, layout.rows_shown);
    return result;
}

size_t line_caret(const PropertiesPanel& panel, const std::string& text) {
    return caret_in(text, panel.caret);
}

std::string without_last_character(const std::string& text) {
    return erase_before_caret({text, text.size()}).text;
}

std::string with_character(std::string text, char32_t c) {
    // Read before the move: braces are evaluated from left to right, so `text.size()` written in
    // them would measure a string already moved from.
    const size_t end = text.size();
    return insert_at_caret({std::move(text), end}, c).text;
}
