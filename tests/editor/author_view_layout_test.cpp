// The boxes over the editor laid out: at the window sizes an author uses, with any boxes
// shown, each shown box has room inside the window and covers no other; the palette's cells
// answer the mouse; and the editor's frames take the left button on the boxes.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_save.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/panel_layout.h"
#include "editor/ops/panel_rows.h"
#include "editor/ops/properties_panel.h"
#include "editor_driving.h"

namespace {

struct Named {
    const char* name;
    bool AuthorViewBoxes::*shown;
    WindowBox AuthorViewLayout::*box;
};
constexpr std::array<Named, 7> BOXES{{
    {"readout", &AuthorViewBoxes::readout, &AuthorViewLayout::readout},
    {"palette", &AuthorViewBoxes::palette, &AuthorViewLayout::palette},
    {"lint", &AuthorViewBoxes::lint, &AuthorViewLayout::lint},
    {"proof", &AuthorViewBoxes::proof, &AuthorViewLayout::proof},
    {"panel", &AuthorViewBoxes::panel, &AuthorViewLayout::panel},
    {"key sheet", &AuthorViewBoxes::key_sheet, &AuthorViewLayout::key_sheet},
    {"publish", &AuthorViewBoxes::publish, &AuthorViewLayout::publish},
}};

// The least each box needs to be of use: the readout's and the palette's own size, a line
// of lint's notes, two of the proof's, the panel's title, one row and its preview, and the
// key sheet's title with a few rows, the publish box's two lines.
struct Least {
    float width;
    float height;
};
constexpr std::array<Least, 7> LEAST{{
    {READOUT_WIDTH, READOUT_HEIGHT},
    {READOUT_WIDTH, 150},
    {READOUT_WIDTH, 40},
    {300, 70},
    {344, PANEL_SHORTEST},
    {300, 90},
    {READOUT_WIDTH, PUBLISH_BOX_HEIGHT},
}};

TEST(AuthorViewLayout, NoBoxCoversAnotherAndEachHasRoomInTheWindowAtAnySizeWithAnyShown) {
    const Vec2 windows[] = {{640, 480},  {800, 600}, {1280, 800}, {1920, 1080},
                            {640, 1100}, {864, 864}, {2560, 1440}};
    for (const Vec2 window : windows) {
        for (unsigned mask = 0; mask < (1u << BOXES.size()); ++mask) {
            AuthorViewBoxes shown;
            std::string names;
            for (size_t i = 0; i < BOXES.size(); ++i) {
                if (mask & (1u << i)) {
                    shown.*BOXES[i].shown = true;
                    names += std::string(" ") + BOXES[i].name;
                }
            }
            SCOPED_TRACE(testing::Message() << window.x << " x " << window.y << ":" << names);
            const AuthorViewLayout layout = layout_author_view(window, shown);
            for (size_t i = 0; i < BOXES.size(); ++i) {
                const WindowBox& box = layout.*BOXES[i].box;
                if (!(shown.*BOXES[i].shown)) {
                    EXPECT_TRUE(box.empty()) << BOXES[i].name << " is not shown";
                    continue;
                }
                EXPECT_GE(box.width, LEAST[i].width) << BOXES[i].name;
                EXPECT_GE(box.height, LEAST[i].height) << BOXES[i].name;
                EXPECT_GE(box.x, 0) << BOXES[i].name;
                EXPECT_GE(box.y, 0) << BOXES[i].name;
                EXPECT_LE(box.right(), window.x) << BOXES[i].name;
                EXPECT_LE(box.bottom(), window.y) << BOXES[i].name;
                if (BOXES[i].box == &AuthorViewLayout::panel) {
                    // Its title, at least one row, and the line's preview fit inside it.
                    const PanelLayout panel = panel_layout_in(box, panel_scale(window));
                    EXPECT_GE(panel.rows.y, box.y + panel.row_height);
                    EXPECT_LE(panel.rows.bottom(), panel.preview.y);
                    EXPECT_GE(panel.preview.x, box.x);
                    EXPECT_LE(panel.preview.right(), box.right());
                    EXPECT_LE(panel.preview.bottom(), box.bottom());
                }
                for (size_t j = i + 1; j < BOXES.size(); ++j) {
                    EXPECT_FALSE(boxes_overlap(box, layout.*BOXES[j].box))
                        << BOXES[i].name << " and " << BOXES[j].name;
                }
            }
        }
    }
}

TEST(AuthorViewLayout, BoxesThatOnlyTouchDoNotOverlap) {
    const WindowBox a{0, 0, 10, 10};
    EXPECT_FALSE(boxes_overlap(a, {10, 0, 5, 5}));
    EXPECT_FALSE(boxes_overlap(a, {0, 10, 5, 5}));
    EXPECT_TRUE(boxes_overlap(a, {9.5f, 9.5f, 5, 5}));
    EXPECT_FALSE(boxes_overlap(a, {2, 2, 0, 5})) << "an empty box covers nothing";
}

// Each brush's cell answers with that brush; the palette's padding and its name line, with
// none.
TEST(AuthorViewLayout, ThePaletteCellsAnswerWithTheirBrushes) {
    AuthorViewBoxes shown;
    shown.readout = shown.palette = true;
    const WindowBox palette = layout_author_view({800, 600}, shown).palette;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        const WindowBox cell = palette_cell(palette, size_t(i));
        EXPECT_TRUE(palette.contains({cell.x, cell.y}) &&
                    palette.contains({cell.right() - 1, cell.bottom() - 1}))
            << "cell " << i << " in the palette";
        EXPECT_EQ(palette_brush_at(palette, {cell.x + 1, cell.y + 1}), TileKind(i));
        EXPECT_EQ(palette_brush_at(palette, {cell.right() - 1, cell.bottom() - 1}), TileKind(i));
    }
    EXPECT_EQ(palette_brush_at(palette, {palette.x + 2, palette.y + 2}), std::nullopt);
    EXPECT_EQ(palette_brush_at(palette, {palette.x + 40, palette.bottom() - 4}), std::nullopt);
    EXPECT_EQ(palette_brush_at(palette, {palette.right() + 1, palette.y + 20}), std::nullopt);
}

// --- The left button on the boxes, in whole frames ---------------------------------------

constexpr Vec2 WINDOW{800, 600};

EditorState view_on() {
    Level level;
    level.tiles.assign(30, TileRow(30, TileKind::air));
    EditorState state = editor_state_for("palette.json", level);
    // Cell (0, 0) at the window's top-left corner, so cells of the grid lie under every box.
    state.camera.target = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER};
    state.author_view = true;
    return state;
}

EditorInput button(Vec2 mouse, bool down) {
    EditorInput in;
    in.window_size = WINDOW;
    in.mouse = mouse;
    in.left_button = down;
    return in;
}

Vec2 middle(const WindowBox& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

WindowBox palette_of(const EditorState& state) {
    return author_view_layout(state, WINDOW).palette;
}

TEST(Palette, AClickChoosesItsBrushAndPaintsNothingUnderIt) {
    EditorState state = view_on();
    const Vec2 rock = middle(palette_cell(palette_of(state), size_t(TileKind::rock)));
    ASSERT_TRUE(cursor_cell(state, rock).has_value()) << "a cell lies under the palette";
    run_frame(state, button(rock, true));
    run_frame(state, button(rock, true));  // held: still nothing painted
    run_frame(state, button(rock, false));
    EXPECT_EQ(state.brush, TileKind::rock);
    EXPECT_TRUE(state.history.steps.empty()) << "nothing painted under the palette";

    // A press on the readout held onto the level paints nothing until it comes up.
    run_frame(state, button({100, 60}, true));
    run_frame(state, button({600, 300}, true));
    run_frame(state, button({600, 300}, false));
    EXPECT_TRUE(state.history.steps.empty());
    // A stroke from the level onto the readout paints only the level's cells.
    run_frame(state, button({600, 300}, true));
    run_frame(state, button({100, 60}, true));
    run_frame(state, button({100, 60}, false));
    ASSERT_EQ(state.history.steps.size(), 1u);
    const GridPos painted = *cursor_cell(state, {600, 300});
    EXPECT_EQ(state.level.tiles[painted.row][painted.col], TileKind::rock);
    const GridPos hidden = *cursor_cell(state, {100, 60});
    EXPECT_EQ(state.level.tiles[hidden.row][hidden.col], TileKind::air);
}

TEST(Palette, WithTheViewOffTheSameClickPaintsAndTheKeysAndRightButtonStillChoose) {
    EditorState state = view_on();
    const Vec2 rock = middle(palette_cell(palette_of(state), size_t(TileKind::rock)));
    state.author_view = false;
    run_frame(state, button(rock, true));
    run_frame(state, button(rock, false));
    const GridPos cell = *cursor_cell(state, rock);
    EXPECT_EQ(state.level.tiles[cell.row][cell.col], TileKind::grass) << "painted";

    state.author_view = true;
    EditorInput key = button({600, 300}, false);
    key.pressed = key.held = editor_key_bit(EditorKey::u);
    run_frame(state, key);
    EXPECT_EQ(state.brush, TileKind::rock) << "U chooses rock with the palette up";
    EditorInput right = button({600, 300}, false);
    right.right_pressed = true;
    run_frame(state, right);
    EXPECT_EQ(state.brush, TileKind::air) << "the right button takes the cell's";
}

// lint's notes and the proof's words take the button only where they were drawn: the rest of
// their boxes shows the level, and paints.
TEST(Palette, NotesTakeTheButtonOnlyWhereTheyWereDrawn) {
    EditorState state = view_on();
    state.lint_notes_shown = true;
    state.proof_box_shown = true;
    const AuthorViewLayout layout = author_view_layout(state, WINDOW);
    ASSERT_FALSE(layout.lint.empty());
    ASSERT_FALSE(layout.proof.empty());
    // One line of each, at the foot of its box.
    state.lint_notes_drawn = {layout.lint.x, layout.lint.bottom() - 40, 200, 40};
    state.proof_words_drawn = {layout.proof.right() - 200, layout.proof.bottom() - 40, 200, 40};
    const struct {
        const char* name;
        Vec2 at;
        bool paints;
    } cases[] = {
        {"on the notes", {layout.lint.x + 20, layout.lint.bottom() - 20}, false},
        {"in the notes' box above them", {layout.lint.x + 20, layout.lint.y + 10}, true},
        {"on the proof's words", {layout.proof.right() - 20, layout.proof.bottom() - 20}, false},
        {"in the proof's box above them", {layout.proof.right() - 20, layout.proof.y + 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState clicked = state;
        run_frame(clicked, button(c.at, true));
        run_frame(clicked, button(c.at, false));
        EXPECT_EQ(clicked.history.steps.size(), c.paints ? 1u : 0u);
    }
}

TEST(SaveNote, WhatASaveSaidStaysForThreeSeconds) {
    EditorState state = view_on();
    note_save(state, {});
    EXPECT_EQ(state.save_note, "saved");
    for (int frame = 0; frame < SAVE_NOTE_FRAMES; ++frame) {
        ASSERT_GT(state.save_note_frames, 0) << "frame " << frame;
        run_frame(state, button({600, 300}, false));
    }
    EXPECT_EQ(state.save_note_frames, 0);
    note_save(state, std::unexpected(Error::FileTooBig));
    EXPECT_EQ(state.save_note, "FileTooBig");
    EXPECT_EQ(state.save_note_frames, SAVE_NOTE_FRAMES);
}

// With the panel open, a click on another box is neither a click on the level nor on the
// panel: the chosen line's speaker stays.
TEST(PanelWithBoxes, AClickOnAnotherBoxDoesNotReachTheLevelUnderIt) {
    EditorState state = view_on();
    state.level.start_dialogue = {{"Hi", std::nullopt}};
    state = editor_state_for("panel.json", state.level);
    state.author_view = true;
    state.panel.open = true;
    state.panel.focus = panel_row_index(state.level, {PanelRowKind::start_line, 0});
    const Vec2 on_palette = middle(palette_of(state));
    ASSERT_TRUE(cursor_cell(state, on_palette).has_value());
    run_frame(state, button(on_palette, true));
    run_frame(state, button(on_palette, false));
    EXPECT_FALSE(state.level.start_dialogue[0].source.has_value());
    const Vec2 on_level{300, 300};  // between the palette and the panel
    ASSERT_FALSE(author_view_layout(state, WINDOW).panel.contains(on_level));
    run_frame(state, button(on_level, true));
    run_frame(state, button(on_level, false));
    EXPECT_TRUE(state.level.start_dialogue[0].source.has_value()) << "on the level it does";
}

}  // namespace
