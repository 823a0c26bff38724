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
#include "editor/ops/editor_state.h"
#include "editor/ops/text_caret.h"
#include "files/utf8.h"
#include "render/dialogue_box.h"

namespace {

// The panel at 864 x 864 window pixels; larger windows scale it up.
constexpr float PANEL_PADDING = 10;
constexpr float ROW_HEIGHT = 26;
constexpr float PREVIEW_WIDTH = DIALOGUE_BOX_WIDTH;  // the box's own size
constexpr float PREVIEW_HEIGHT = DIALOGUE_BOX_HEIGHT;
// Below the preview: the warning line and the key hint.
constexpr float PREVIEW_FOOTER = 2 * ROW_HEIGHT;
// A line's row shows this many characters of its text; the preview shows it whole.
constexpr size_t LINE_TEXT_SHOWN = 26;

constexpr uint32_t COUNTDOWN_MAX = UINT16_MAX;

bool is_line(PanelRowKind kind) {
    return kind == PanelRowKind::start_line || kind == PanelRowKind::finish_line;
}
DialogueList list_of(PanelRowKind kind) {
    return kind == PanelRowKind::start_line || kind == PanelRowKind::add_start_line
               ? DialogueList::start
               : DialogueList::finish;
}

// For a row: the text's first characters, with the bytes that show nothing as "?".
std::string shown_text(const std::string& text) {
    std::string shown;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_utf8_continuation(text[i]) && ++characters > LINE_TEXT_SHOWN) return shown + "...";
        shown += static_cast<unsigned char>(text[i]) < 0x20 ? '?' : text[i];
    }
    return shown;
}

std::string cell_text(GridPos cell) {
    return std::to_string(cell.row) + ", " + std::to_string(cell.col);
}

// --- Steps -------------------------------------------------------------------------------

void push_property_edit(EditorState& state, PropertyEdit edit) {
    redo_property_edit(state.level, edit);
    push_step(state.history, std::move(edit));
    state.panel.typing_version.reset();
}

// `newer` with the `before` of `older`, an edit of the same field that came just before it.
PropertyEdit merged(const PropertyEdit& older, PropertyEdit newer) {
    std::visit(
        [&older](auto& change) {
            using T = std::decay_t<decltype(change)>;
            if constexpr (!std::is_same_v<T, DialogueLinesSwapped>) {
                change.before = std::get<T>(older).before;
            }
        },
        newer);
    return newer;
}

// Whether two edits change the same field: the settings, or one timed spawn or line.
bool same_field(const PropertyEdit& a, const PropertyEdit& b) {
    if (a.index() != b.index()) return false;
    if (const auto* spawn = std::get_if<TimedSpawnChanged>(&a)) {
        const auto& other = std::get<TimedSpawnChanged>(b);
        return spawn->index == other.index && spawn->after && other.before;
    }
    if (const auto* line = std::get_if<DialogueLineChanged>(&a)) {
        const auto& other = std::get<DialogueLineChanged>(b);
        return line->list == other.list && line->index == other.index && line->after &&
               other.before;
    }
    return std::holds_alternative<SettingsChanged>(a);
}

// Typing into the chosen row: a character after the last one typed there grows its step.
void push_typed_edit(EditorState& state, PropertyEdit edit) {
    EditHistory& history = state.history;
    const PropertyEdit* newest = nullptr;
    if (state.panel.typing_version == current_version(history) && !history.steps.empty() &&
        history.undone == 0) {
        newest = std::get_if<PropertyEdit>(&history.steps.back());
    }
    redo_property_edit(state.level, edit);
    if (newest && same_field(*newest, edit)) {
        replace_newest_step(history, merged(*newest, std::move(edit)));
    } else {
        push_step(history, std::move(edit));
    }
    state.panel.typing_version = current_version(history);
}

void change_settings_typed(EditorState& state, const LevelSettings& settings) {
    const LevelSettings before = settings_of(state.level);
    if (before == settings) return;
    push_typed_edit(state, SettingsChanged{before, settings});
}

void change_timed_spawn_typed(EditorState& state, uint32_t index, const TimedSpawn& spawn) {
    const TimedSpawn before = state.level.timed_spawns[index];
    if (before == spawn) return;
    push_typed_edit(state, TimedSpawnChanged{index, before, spawn});
}

void change_line_typed(EditorState& state, DialogueList list, uint32_t index,
                       const DialogueLine& line) {
    const DialogueLine before = dialogue(state.level, list)[index];
    if (before == line) return;
    push_typed_edit(state, DialogueLineChanged{list, index, before, line});
}

// --- What the keys and clicks do to a row -------------------------------------------------

void choose_row(PropertiesPanel& panel, size_t row) {
    if (panel.focus != row) {
        panel.typing_version.reset();
        panel.caret = SIZE_MAX;  // at the end of a line chosen
    }
    panel.focus = row;
}

void step_countdown(EditorState& state, int direction) {
    LevelSettings settings = settings_of(state.level);
    if (direction < 0) {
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
            spawn.spawn.type = EnemyKind((int(spawn.spawn.type) + direction + ENEMY_KIND_COUNT) %
                                         ENEMY_KIND_COUNT);
            return change_timed_spawn_recorded(state, row.index, spawn);
        }
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line: {
            DialogueLine line = *row_line(level, row);
            if (direction < 0) {
                line.source.reset();
            } else if (state.panel.level_cell) {
                line.source = state.panel.level_cell;
            }
            return change_line_recorded(state, list_of(row.kind), row.index, line);
        }
        default:
            return;
    }
}

// The chosen line's text edited at its caret, as a typing step.
template <typename Edit>
void edit_line_text(EditorState& state, PanelRow row, Edit edit) {
    DialogueLine line = *row_line(state.level, row);
    CaretText edited = edit(CaretText{line.text, line_caret(state.panel, line.text)});
    line.text = std::move(edited.text);
    state.panel.caret = edited.caret;
    change_line_typed(state, list_of(row.kind), row.index, line);
}

// Left, Right, Home and End in a line's text.
bool move_caret(EditorState& state, const EditorInput& input, PanelRow row) {
    const DialogueLine* line = row_line(state.level, row);
    if (!line) return false;
    PropertiesPanel& panel = state.panel;
    const size_t caret = line_caret(panel, line->text);
    if (is_pressed(input, EditorKey::left)) panel.caret = caret_left(line->text, caret);
    if (is_pressed(input, EditorKey::right)) panel.caret = caret_right(line->text, caret);
    if (is_pressed(input, EditorKey::home)) panel.caret = 0;
    if (is_pressed(input, EditorKey::end)) panel.caret = line->text.size();
    return true;
}

std::optional<uint16_t> with_digit(std::optional<uint16_t> value, char32_t digit) {
    const uint32_t next = uint32_t(value.value_or(0)) * 10 + uint32_t(digit - U'0');
    if (next > COUNTDOWN_MAX) return value;
    return uint16_t(next);
}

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
            if (*settings.timer < 10) {
                settings.timer.reset();
            } else {
                *settings.timer /= 10;
            }
            return change_settings_typed(state, settings);
        }
        case PanelRowKind::timed_spawn: {
            TimedSpawn spawn = state.level.timed_spawns[row.index];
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
            return remove_line_recorded(state, list_of(row.kind), row.index);
        default:
            return;
    }
}

// The cell a new timed spawn goes to: the one under the mouse, or the last one it was over
// on the level when it is on the panel now.
GridPos cell_for_new_spawn(const EditorState& state, Vec2 mouse, bool over_panel) {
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
            added = {PanelRowKind::timed_spawn, uint32_t(state.level.timed_spawns.size() - 1)};
            break;
        case PanelRowKind::add_start_line:
        case PanelRowKind::add_finish_line: {
            const DialogueList list = list_of(row.kind);
            add_line_recorded(state, list, {});
            added = {
                list == DialogueList::start ? PanelRowKind::start_line : PanelRowKind::finish_line,
                uint32_t(dialogue(state.level, list).size() - 1)};
            break;
        }
        default:
            return false;
    }
    choose_row(state.panel, panel_row_index(state.level, added));
    return true;
}

// Ctrl+Up (-1) and Ctrl+Down (+1): the chosen line changes places with its neighbour and
// stays chosen.
void move_line(EditorState& state, int direction) {
    const PanelRow row = panel_row(state.level, state.panel.focus);
    if (!is_line(row.kind)) return;
    const DialogueList list = list_of(row.kind);
    const size_t lines = dialogue(state.level, list).size();
    if (direction < 0 && row.index == 0) return;
    if (direction > 0 && row.index + 1 >= lines) return;
    const uint32_t first = direction < 0 ? row.index - 1 : row.index;
    swap_lines_recorded(state, list, first);
    choose_row(state.panel,
               panel_row_index(state.level, {row.kind, uint32_t(int(row.index) + direction)}));
}

void keep_focus_in_range(EditorState& state) {
    const size_t count = panel_row_count(state.level);
    state.panel.focus = std::min(state.panel.focus, count - 1);
}

void panel_keys(EditorState& state, const EditorInput& input, Vec2 mouse, bool over_panel,
                PanelFrameResult& result) {
    PropertiesPanel& panel = state.panel;
    const bool ctrl = control_held(input);
    const auto current = [&state] { return panel_row(state.level, state.panel.focus); };
    if (is_pressed(input, EditorKey::up)) {
        if (ctrl) {
            move_line(state, -1);
        } else if (panel.focus > 0) {
            choose_row(panel, panel.focus - 1);
        }
    }
    if (is_pressed(input, EditorKey::down)) {
        if (ctrl) {
            move_line(state, 1);
        } else if (panel.focus + 1 < panel_row_count(state.level)) {
            choose_row(panel, panel.focus + 1);
        }
    }
    // In a line's text Left and Right move the caret, and with Ctrl change the speaker.
    if (ctrl || !move_caret(state, input, current())) {
        if (is_pressed(input, EditorKey::left)) step_value(state, current(), -1);
        if (is_pressed(input, EditorKey::right)) step_value(state, current(), 1);
    }
    // Ctrl makes the keys commands, so it types nothing.
    if (!ctrl) {
        for (uint8_t i = 0; i < input.typed_count && i < EDITOR_TYPED_MAX; ++i)
            type_character(state, current(), input.typed[i]);
    }
    if (is_pressed(input, EditorKey::backspace)) erase_character(state, current());
    if (is_pressed(input, EditorKey::delete_key)) {
        // In a line's text Delete takes the character after the caret; Ctrl+Delete, the line.
        if (!ctrl && is_line(current().kind)) {
            edit_line_text(state, current(), erase_after_caret);
        } else {
            remove_row(state, current());
            keep_focus_in_range(state);
        }
    }
    if (is_pressed(input, EditorKey::enter))
        result.took_enter = add_at(state, current(), mouse, over_panel);
}

void panel_click(EditorState& state, const PanelLayout& layout, Vec2 mouse, bool over_panel) {
    PropertiesPanel& panel = state.panel;
    if (!over_panel) {
        // On the level: the chosen line's speaker or timed spawn goes to the cell.
        const std::optional<GridPos> cell = cursor_cell(state, mouse);
        const PanelRow row = panel_row(state.level, panel.focus);
        if (!cell) return;
        if (is_line(row.kind)) {
            DialogueLine line = *row_line(state.level, row);
            line.source = *cell;
            change_line_recorded(state, list_of(row.kind), row.index, line);
        } else if (row.kind == PanelRowKind::timed_spawn) {
            TimedSpawn spawn = state.level.timed_spawns[row.index];
            spawn.spawn.pos = *cell;
            change_timed_spawn_recorded(state, row.index, spawn);
        }
        return;
    }
    const std::optional<size_t> clicked = row_at(panel, state.level, layout, mouse);
    if (!clicked) return;
    const bool was_chosen = panel.focus == *clicked;
    choose_row(panel, *clicked);
    const PanelRow row = panel_row(state.level, *clicked);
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
            add_at(state, row, mouse, over_panel);
            return;
    }
}

// The list scrolls so that the chosen row is in view.
void scroll_to_focus(PropertiesPanel& panel, size_t rows_shown) {
    if (panel.focus < panel.first_shown) panel.first_shown = panel.focus;
    if (panel.focus >= panel.first_shown + rows_shown) {
        panel.first_shown = panel.focus + 1 - rows_shown;
    }
}

}  // namespace

size_t panel_row_count(const Level& level) {
    return 7 + level.timed_spawns.size() + level.start_dialogue.size() +
           level.finish_dialogue.size();
}

PanelRow panel_row(const Level& level, size_t index) {
    using K = PanelRowKind;
    constexpr K settings[] = {K::character, K::facing, K::countdown, K::final_level};
    if (index < 4) return {settings[index]};
    index -= 4;
    const struct {
        K add, entry;
        size_t size;
    } lists[] = {
        {K::add_timed_spawn, K::timed_spawn, level.timed_spawns.size()},
        {K::add_start_line, K::start_line, level.start_dialogue.size()},
        {K::add_finish_line, K::finish_line, level.finish_dialogue.size()},
    };
    for (const auto& list : lists) {
        if (index == 0) return {list.add};
        if (index <= list.size) return {list.entry, uint32_t(index - 1)};
        index -= list.size + 1;
    }
    // Past the end: the last row.
    const size_t last = level.finish_dialogue.size();
    return last == 0 ? PanelRow{K::add_finish_line} : PanelRow{K::finish_line, uint32_t(last - 1)};
}

size_t panel_row_index(const Level& level, PanelRow row) {
    const size_t spawns = 5;
    const size_t start_lines = spawns + level.timed_spawns.size() + 1;
    const size_t finish_lines = start_lines + level.start_dialogue.size() + 1;
    switch (row.kind) {
        case PanelRowKind::character:
            return 0;
        case PanelRowKind::facing:
            return 1;
        case PanelRowKind::countdown:
            return 2;
        case PanelRowKind::final_level:
            return 3;
        case PanelRowKind::add_timed_spawn:
            return spawns - 1;
        case PanelRowKind::timed_spawn:
            return spawns + row.index;
        case PanelRowKind::add_start_line:
            return start_lines - 1;
        case PanelRowKind::start_line:
            return start_lines + row.index;
        case PanelRowKind::add_finish_line:
            return finish_lines - 1;
        case PanelRowKind::finish_line:
            return finish_lines + row.index;
    }
    return 0;
}

const DialogueLine* row_line(const Level& level, PanelRow row) {
    if (!is_line(row.kind)) return nullptr;
    const std::vector<DialogueLine>& lines = dialogue(level, list_of(row.kind));
    return row.index < lines.size() ? &lines[row.index] : nullptr;
}

bool row_can_be_removed(PanelRow row) {
    return row.kind == PanelRowKind::timed_spawn || is_line(row.kind);
}

std::string panel_row_text(const Level& level, PanelRow row) {
    switch (row.kind) {
        case PanelRowKind::character:
            return std::string("character: ") + player_keyword(level.player_type);
        case PanelRowKind::facing:
            return std::string("start facing: ") + facing_keyword(level.start_facing);
        case PanelRowKind::countdown:
            return level.timer ? "countdown: " + std::to_string(*level.timer) + " s"
                               : "countdown: none";
        case PanelRowKind::final_level:
            return level.is_final_level ? "last level: yes" : "last level: no";
        case PanelRowKind::add_timed_spawn:
            return "timed spawns: + add at the cursor cell";
        case PanelRowKind::timed_spawn: {
            const TimedSpawn& spawn = level.timed_spawns[row.index];
            return "   " + std::string(enemy_keyword(spawn.spawn.type)) + " at " +
                   cell_text(spawn.spawn.pos) + " after " + std::to_string(spawn.seconds) + " s";
        }
        case PanelRowKind::add_start_line:
            return "start dialogue: + add a line";
        case PanelRowKind::add_finish_line:
            return "finish dialogue: + add a line";
        case PanelRowKind::start_line:
        case PanelRowKind::finish_line: {
            const DialogueLine& line = *row_line(level, row);
            const std::string speaker = line.source ? cell_text(*line.source) : "player";
            return "   (" + speaker + ") " + shown_text(line.text);
        }
    }
    return {};
}

PanelLayout panel_layout_in(const PanelBox& panel, float scale) {
    PanelLayout layout;
    const float s = scale;
    layout.scale = s;
    layout.panel = panel;
    layout.row_height = std::round(ROW_HEIGHT * s);
    const float pad = std::round(PANEL_PADDING * s);
    const float left = layout.panel.x + pad;
    const float inner = std::max(0.0f, panel.width - 2 * pad);
    const float bottom = layout.panel.y + layout.panel.height - pad;
    const float preview_height = std::round(PREVIEW_HEIGHT * s);
    const float preview_top = bottom - std::round(PREVIEW_FOOTER * s) - preview_height;
    // Whole pixels, so the preview's text lands on pixels as the dialogue box's does.
    layout.preview = {std::round(left), std::round(preview_top), std::round(PREVIEW_WIDTH * s),
                      preview_height};
    const float rows_top = layout.panel.y + pad + layout.row_height;  // below the title
    const float rows_height = std::max(0.0f, preview_top - pad - rows_top);
    layout.rows_shown = std::max<size_t>(1, size_t(rows_height / layout.row_height));
    layout.rows = {left, rows_top, inner, float(layout.rows_shown) * layout.row_height};
    return layout;
}

PanelLayout panel_layout(Vec2 window_size) {
    AuthorViewBoxes alone;
    alone.panel = true;
    return panel_layout_in(layout_author_view(window_size, alone).panel, panel_scale(window_size));
}

PanelLayout panel_layout(const EditorState& state, Vec2 window_size) {
    return panel_layout_in(author_view_layout(state, window_size).panel, panel_scale(window_size));
}

std::optional<size_t> row_at(const PropertiesPanel& panel, const Level& level,
                             const PanelLayout& layout, Vec2 mouse) {
    if (!layout.rows.contains(mouse)) return std::nullopt;
    const size_t row = panel.first_shown + size_t((mouse.y - layout.rows.y) / layout.row_height);
    if (row >= panel_row_count(level)) return std::nullopt;
    return row;
}

bool on_remove_mark(const PanelLayout& layout, Vec2 mouse) {
    return layout.rows.contains(mouse) &&
           mouse.x >= layout.rows.x + layout.rows.width - layout.row_height;
}

void change_settings_recorded(EditorState& state, const LevelSettings& settings) {
    const LevelSettings before = settings_of(state.level);
    if (before == settings) return;
    push_property_edit(state, SettingsChanged{before, settings});
}

void add_timed_spawn_recorded(EditorState& state, const TimedSpawn& spawn) {
    push_property_edit(
        state, TimedSpawnChanged{uint32_t(state.level.timed_spawns.size()), std::nullopt, spawn});
}

void change_timed_spawn_recorded(EditorState& state, uint32_t index, const TimedSpawn& spawn) {
    const TimedSpawn before = state.level.timed_spawns[index];
    if (before == spawn) return;
    push_property_edit(state, TimedSpawnChanged{index, before, spawn});
}

void remove_timed_spawn_recorded(EditorState& state, uint32_t index) {
    push_property_edit(state,
                       TimedSpawnChanged{index, state.level.timed_spawns[index], std::nullopt});
}

void add_line_recorded(EditorState& state, DialogueList list, const DialogueLine& line) {
    push_property_edit(
        state, DialogueLineChanged{list, uint32_t(dialogue(state.level, list).size()), std::nullopt,
                                   line});
}

void change_line_recorded(EditorState& state, DialogueList list, uint32_t index,
                          const DialogueLine& line) {
    const DialogueLine& before = dialogue(state.level, list)[index];
    if (before == line) return;
    push_property_edit(state, DialogueLineChanged{list, index, before, line});
}

void remove_line_recorded(EditorState& state, DialogueList list, uint32_t index) {
    push_property_edit(
        state, DialogueLineChanged{list, index, dialogue(state.level, list)[index], std::nullopt});
}

void swap_lines_recorded(EditorState& state, DialogueList list, uint32_t index) {
    const std::vector<DialogueLine>& lines = dialogue(state.level, list);
    if (index + 1 >= lines.size() || lines[index] == lines[index + 1]) return;
    push_property_edit(state, DialogueLinesSwapped{list, index});
}

void toggle_properties_panel(EditorState& state) {
    state.panel.open = !state.panel.open;
    state.panel.typing_version.reset();
    state.panel.button_was_down = true;  // the button held when it opens is not a click
}

PanelFrameResult update_properties_panel(EditorState& state, const EditorInput& input) {
    PropertiesPanel& panel = state.panel;
    end_stroke(state.history);
    keep_focus_in_range(state);
    const PanelLayout layout = panel_layout(state, input.window_size);
    const bool over_panel = layout.panel.contains(input.mouse);
    // The other boxes over the level hide its cells: no click there reaches the level.
    const bool over_other_box =
        !over_panel &&
        over_view_box(state, author_view_layout(state, input.window_size), input.mouse);
    if (!over_panel && !over_other_box) {
        if (const std::optional<GridPos> cell = cursor_cell(state, input.mouse)) {
            panel.level_cell = cell;
        }
    }
    const bool clicked = input.left_button && !panel.button_was_down;
    panel.button_was_down = input.left_button;

    PanelFrameResult result;
    panel_keys(state, input, input.mouse, over_panel, result);
    if (clicked && !over_other_box) panel_click(state, layout, input.mouse, over_panel);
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
    const size_t end = text.size();
    return insert_at_caret({std::move(text), end}, c).text;
}
