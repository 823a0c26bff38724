// The level select screen's boxes, cursor and choice: pure, no window.

#include <gtest/gtest.h>

#include "shell/level_select_layout.h"

namespace {

// A window size, a box's index counted from 0 and the place in window pixels where that box should
// be.
struct BoxCase {
    float w, h;
    uint32_t index;
    Rectangle box;
};

// The canvas is 864 x 864, scaled by the shorter side of the window and centred along the longer
// one. At 1920 x 1080 the scale is 1.25 and the margin (1920 - 1080) / 2 = 420, so box 0 has x =
// 312 * 1.25 + 420 = 810 and a side of 72 * 1.25 = 90. Boxes stand three to a row, 84 apart, and
// the eleventh, index 10, ends a row of two.
TEST(LevelSelect, BoxesSitOnTheScaledAndCentredCanvas) {
    const BoxCase cases[] = {
        {864, 864, 0, {312, 270, 72, 72}},     {864, 864, 1, {396, 270, 72, 72}},
        {864, 864, 2, {480, 270, 72, 72}},     {864, 864, 3, {312, 354, 72, 72}},
        {864, 864, 8, {480, 438, 72, 72}},     {864, 864, 9, {312, 522, 72, 72}},
        {864, 864, 10, {396, 522, 72, 72}},    {1728, 864, 0, {744, 270, 72, 72}},
        {1728, 864, 10, {828, 522, 72, 72}},   {864, 1728, 0, {312, 702, 72, 72}},
        {1920, 1080, 0, {810, 337.5, 90, 90}}, {432, 432, 4, {198, 177, 36, 36}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", box " << c.index);
        const Rectangle r = select_box_rect(c.index, c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.box.x);
        EXPECT_FLOAT_EQ(r.y, c.box.y);
        EXPECT_FLOAT_EQ(r.width, c.box.width);
        EXPECT_FLOAT_EQ(r.height, c.box.height);
    }
}

struct MoveCase {
    uint32_t from;
    SelectKeys keys;
    uint32_t to;
};

// Right and left step by one and run on across rows, as from 2 to 3; down and up step by three. A
// step that would leave 0 to 10 is not made, so down from 8 stays at 8. Keys held together act in
// the order right, left, down, up: from 4 all four go through 5, 4 and 7 back to 4.
TEST(LevelSelect, CursorKeysMoveWithoutWrapping) {
    const SelectKeys right{true, false, false, false}, left{false, true, false, false},
        down{false, false, true, false}, up{false, false, false, true};
    const MoveCase cases[] = {
        {0, right, 1},
        {2, right, 3},
        {10, right, 10},
        {9, right, 10},
        {0, left, 0},
        {3, left, 2},
        {10, left, 9},
        {0, down, 3},
        {7, down, 10},
        {8, down, 8},
        {9, down, 9},
        {10, down, 10},
        {0, up, 0},
        {1, up, 1},
        {2, up, 2},
        {3, up, 0},
        {10, up, 7},
        {5, {}, 5},
        {0, {true, false, true, false}, 4},
        {10, {true, true, false, false}, 9},  // right does nothing, then left
        {8, {true, false, true, false}, 9},   // right to 9, then down is not made
        {4, {true, true, true, true}, 4},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(move_select_cursor(c.from, c.keys), c.to)
            << "from " << c.from << " right " << c.keys.right << " left " << c.keys.left << " down "
            << c.keys.down << " up " << c.keys.up;
    }
}

// The edges at 384 and 342 belong to the box. This cannot put a point in two boxes, since
// neighbours are 12 apart at this size.
TEST(LevelSelect, HoverIncludesAllFourEdges) {
    const Rectangle box = {312, 270, 72, 72};
    const struct {
        Vector2 point;
        bool hovered;
    } cases[] = {
        {{312, 270}, true},     {{384, 342}, true},     {{312, 342}, true},
        {{384, 270}, true},     {{350, 300}, true},     {{311.9f, 300}, false},
        {{384.1f, 300}, false}, {{350, 269.9f}, false}, {{350, 342.1f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box_hovered(box, c.point), c.hovered) << c.point.x << ", " << c.point.y;
    }
}

// The mouse button and Enter each choose a box, and the higher index wins whichever of the two it
// came from: 4 against 7 gives 7, 4 against 2 gives 4. Hovering alone chooses nothing, and a
// button held in a gap leaves the choice to Enter.
TEST(LevelSelect, TheHighestChosenBoxWins) {
    const Vector2 on_box_4 = {396 + 10, 354 + 10}, on_box_10 = {396, 594};  // a corner
    const Vector2 in_a_gap = {390, 300};
    const struct {
        const char* name;
        uint32_t cursor;
        Vector2 mouse;
        bool mouse_down, enter;
        std::optional<uint32_t> chosen;
    } cases[] = {
        {"nothing pressed", 7, on_box_4, false, false, std::nullopt},
        {"held button on a box", 0, on_box_4, true, false, 4},
        {"held button on a box's corner", 0, on_box_10, true, false, 10},
        {"held button between boxes", 0, in_a_gap, true, false, std::nullopt},
        {"Enter on the cursor", 7, in_a_gap, false, true, 7},
        {"button on 4, Enter on 7", 7, on_box_4, true, true, 7},
        {"button on 4, Enter on 2", 2, on_box_4, true, true, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chosen_box(c.cursor, c.mouse, c.mouse_down, c.enter, 864, 864), c.chosen)
            << c.name;
    }
}

// The screen's update from its input record: the arrows move the cursor first, so Enter
// in the same frame starts the level under the moved cursor; the window's size in the
// record places the boxes the mouse is over.
TEST(LevelSelect, TheUpdateMovesTheCursorBeforeItChooses) {
    // The names count boxes from 1, the values from 0. A click chooses without moving the cursor,
    // which stays at 7. In the wide window box 0 starts at x = 744, so 750 hits it and 320, a hit
    // at 864, misses.
    const struct {
        const char* name;
        uint32_t cursor;
        uint16_t keys;
        Vector2 mouse;
        bool mouse_down;
        float w;
        SelectUpdate update;
    } cases[] = {
        {"nothing", 4, 0, {0, 0}, false, 864, {4, std::nullopt}},
        {"right and down",
         0,
         uint16_t(key_bit(Key::right) | key_bit(Key::down)),
         {0, 0},
         false,
         864,
         {4, std::nullopt}},
        {"right with Enter",
         0,
         uint16_t(key_bit(Key::right) | key_bit(Key::enter)),
         {0, 0},
         false,
         864,
         {1, 1}},
        {"a click on box 1", 7, 0, {320, 280}, true, 864, {7, 0}},
        {"box 1 of a wide window", 7, 0, {750, 280}, true, 1728, {7, 0}},
        {"off the boxes of a wide window", 7, 0, {320, 280}, true, 1728, {7, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectInput input;
        // Nothing was held before, so every key of the case counts as pressed on this frame.
        input.keys = input_after(0, c.keys);
        input.mouse = c.mouse;
        input.mouse_down = c.mouse_down;
        input.width = c.w;
        input.height = 864;
        const SelectUpdate got = update_level_select(c.cursor, input);
        EXPECT_EQ(got.cursor, c.update.cursor);
        EXPECT_EQ(got.chosen, c.update.chosen);
    }
}

}  // namespace
