/*
 * Treats the properties panel as one flat list of rows computed from the level on demand, with no
 * stored state. panel_row turns a list index into a kind and an entry number, and panel_row_index
 * does the reverse, so both must follow the same order as panel_row_count. row_line and
 * panel_row_text then use that row to look up the level's data.
 */
#include "editor/ops/panel_rows.h"

#include <vector>

#include "files/utf8.h"
#include "level/keywords.h"

namespace {

// A line's row shows this many characters of its text; the preview shows it whole.
constexpr size_t LINE_TEXT_SHOWN = 26;

// For a row: the text's first characters, with the bytes that show nothing as "?".
std::string shown_text(const std::string& text) {
    std::string shown;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the first byte of a character counts, so the cut never falls inside one. A text of
        // 26 characters is shown whole; the 27th replaces the rest with "...".
        if (!is_utf8_continuation(text[i]) && ++characters > LINE_TEXT_SHOWN) return shown + "...";
        // The cast matters where char is signed: bytes of 0x80 and up would be negative there and
        // turn into "?" as well.
        shown += static_cast<unsigned char>(text[i]) < 0x20 ? '?' : text[i];
    }
    return shown;
}

std::string cell_text(GridPos cell) {
    return std::to_string(cell.row) + ", " + std::to_string(cell.col);
}

}  // namespace

bool is_line_row(PanelRowKind kind) {
    return kind == PanelRowKind::start_line || kind == PanelRowKind::finish_line;
}
// Only meaningful for line rows and their "add" rows; other kinds, settings included, fall through
// to finish.
DialogueList row_list(PanelRowKind kind) {
    return kind == PanelRowKind::start_line || kind == PanelRowKind::add_start_line
               ? DialogueList::start
               : DialogueList::finish;
}

size_t panel_row_count(const Level& level) {
    // The 7 is the four settings plus the three "add" rows, which are there even when their lists
    // are empty.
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
    // At the top of each turn, index counts from this list's "add" row, so 0 is that row and 1 to
    // size are its entries. The order here must match the offsets in panel_row_index.
    for (const auto& list : lists) {
        if (index == 0) return {list.add};
        if (index <= list.size) return {list.entry, uint32_t(index - 1)};
        index -= list.size + 1;
    }
    // Past the end: the last row.
    const size_t last = level.finish_dialogue.size();
    return last == 0 ? PanelRow{K::add_finish_line} : PanelRow{K::finish_line, uint32_t(last - 1)};
}

// Inverse of panel_row for rows that exist; row.index is not checked against its list. With 2
// timed spawns and 1 start line, start_lines is 8 and finish_lines is 10, so the finish "add" row
// is 9.
size_t panel_row_index(const Level& level, PanelRow row) {
    // Each of these is the index of a list's first entry; its "add" row sits one before it.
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

// Gives null for rows that are not lines and for an index past the list's end. The pointer leads
// into the level's own list, so use it before that list changes.
const DialogueLine* row_line(const Level& level, PanelRow row) {
    if (!is_line_row(row.kind)) return nullptr;
    const std::vector<DialogueLine>& lines = dialogue(level, row_list(row.kind));
    return row.index < lines.size() ? &lines[row.index] : nullptr;
}

bool row_can_be_removed(PanelRow row) {
    return row.kind == PanelRowKind::timed_spawn || is_line_row(row.kind);
}

// For a timed spawn or a line, row.index must be within its list: the entry is read without a
// check, as is the pointer from row_line.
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
            // A line without a source cell is labelled as the player's.
            const std::string speaker = line.source ? cell_text(*line.source) : "player";
            return "   (" + speaker + ") " + shown_text(line.text);
        }
    }
    return {};
}
