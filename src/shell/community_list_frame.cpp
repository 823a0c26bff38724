/*
 * Runs one frame of the community list's screen: the input is applied to the list first, then the
 * list is drawn as that input left it. Drawing takes the list as const and asks the layout
 * functions for its boxes, so the box tested for hovering is the very one painted. The line of
 * news can also be drawn by itself, without the rest of the list.
 */
#include <string>

#include "files/utf8.h"
#include "shell/community_list.h"
#include "shell/community_list_layout.h"
#include "shell/level_select_layout.h"
#include "shell/screens.h"

namespace {

// The level select's colours.
constexpr Color BACKGROUND = {0, 121, 241, 255};
constexpr Color ROW_NORMAL = {200, 50, 100, 255};
constexpr Color ROW_HIGHLIGHT = {255, 127, 200, 255};
constexpr Color SEARCH_FIELD = {235, 235, 235, 255};
constexpr Color SEARCH_HINT = {110, 110, 110, 255};
constexpr float TEXT_SPACING = 1;
constexpr size_t LONGEST_ROW_TEXT = 90;      // bytes; a longer row is cut at a character
constexpr size_t LONGEST_SEARCH_SHOWN = 36;  // bytes; of a longer search, its end shows

// Steps back from byte 90 to the start of the character that would be split. With 95 bytes and a
// two-byte character at 89 and 90, `end` goes from 90 to 89, and 89 bytes and three dots come
// back. The limit counts bytes, not drawn width, and the dots may bring the result to 93.
std::string cut_to_fit(std::string text) {
    if (text.size() <= LONGEST_ROW_TEXT) return text;
    size_t end = LONGEST_ROW_TEXT;
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        end--;  // not inside a character
    return text.substr(0, end) + "...";
}

// The end of a search too long for its field, where the typing goes on.
std::string search_end(const std::string& search) {
    if (search.size() <= LONGEST_SEARCH_SHOWN) return search;
    size_t start = search.size() - LONGEST_SEARCH_SHOWN;
    // Goes forward, so the part kept never exceeds 36 bytes: for a search of 40 bytes `start` is
    // 4, or 5 if byte 4 continues a character.
    while (start < search.size() && is_utf8_continuation(search[start]))
        start++;  // not inside a character
    return "..." + search.substr(start);
}

void draw_text_middle_left(const Assets& assets, const std::string& text, Vector2 at, float size,
                           Color colour) {
    // `at.y` is the text's middle; measuring with the same size and spacing as the drawing keeps
    // it centred there.
    const Vector2 measured = MeasureTextEx(assets.font, text.c_str(), size, TEXT_SPACING);
    DrawTextEx(assets.font, text.c_str(), {at.x, at.y - measured.y / 2}, size, TEXT_SPACING,
               colour);
}

// A box of the controls' line with its text.
void draw_control(const Assets& assets, Rectangle box, const std::string& text, Color fill,
                  Color ink, float size) {
    DrawRectangleRec(box, fill);
    draw_text_middle_left(assets, text, {box.x + size / 2, box.y + box.height / 2}, size, ink);
}

void draw_community_list(const CommunityList& list, const Assets& assets,
                         const SelectInput& input) {
    const float w = input.width, h = input.height;
    const Vector2 mouse = input.mouse;
    ClearBackground(BACKGROUND);
    const float size = community_text_size(w, h);
    std::string heading =
        "Community levels of " + list.server + ", page " + std::to_string(list.query.page);
    // `query.page` may already be the page on its way, while `next` belongs to the last listing
    // that came, hence the test that there is one.
    if (list.page && list.page->next) heading += "  (Right: next page)";
    if (list.query.page > 1) heading += "  (Left: previous page)";
    heading += "  Tab: built-in levels";
    draw_text_middle_left(assets, heading, community_heading_at(w, h), size, WHITE);

    const std::string& search = list.query.search;
    draw_control(assets, community_search_rect(w, h),
                 search.empty() ? "type to search" : "search: " + search_end(search) + "_",
                 SEARCH_FIELD, search.empty() ? SEARCH_HINT : BLACK, size);
    const Rectangle sort = community_sort_rect(w, h);
    draw_control(assets, sort, std::string("F2 sort: ") + sort_label(list.query.sort),
                 box_hovered(sort, mouse) ? ROW_HIGHLIGHT : ROW_NORMAL, BLACK, size);
    const Rectangle character = community_character_rect(w, h);
    draw_control(assets, character,
                 std::string("F3 character: ") + character_label(list.query.character),
                 box_hovered(character, mouse) ? ROW_HIGHLIGHT : ROW_NORMAL, BLACK, size);

    // Until a listing has come there are no rows, but the line under them is still drawn.
    if (list.page) {
        for (uint32_t i = 0; i < list.page->levels.size(); i++) {
            const Rectangle row = community_row_rect(i, w, h);
            // The cursor's row and the hovered one can both be lit in the same frame.
            const bool lit = i == list.cursor || box_hovered(row, mouse);
            DrawRectangleRec(row, lit ? ROW_HIGHLIGHT : ROW_NORMAL);
            draw_text_middle_left(assets, cut_to_fit(summary_line(list.page->levels[i])),
                                  {row.x + size / 2, row.y + row.height / 2}, size, BLACK);
        }
    }
    draw_community_line(list, assets, w, h);
}

}  // namespace

void draw_community_line(const CommunityList& list, const Assets& assets, float w, float h) {
    if (list.line.empty()) return;
    draw_text_middle_left(assets, cut_to_fit(list.line), community_line_at(w, h),
                          community_text_size(w, h), WHITE);
}

void community_list_frame(CommunityList& list, const Assets& assets, const SelectInput& input) {
    update_community_list(list, input);
    draw_community_list(list, assets, input);
}
