// Odd level files, headless: each is read, opened and edited in the editor and saved, and
// played through the play-frame logic. Run under the sanitizers, nothing may read out of
// bounds; here, each does what the game documents for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_save.h"
#include "editor/ops/editor_state.h"
#include "editor_input_builder.h"
#include "game/play_flow.h"
#include "level/level_file.h"
#include "level/read_level.h"
#include "level/write_level.h"
#include "odd_levels.h"
#include "scratch_dir.h"
#include "sim/grid.h"

namespace {

Level read_odd(const OddLevel& odd) {
    Result<ParsedLevel> level = read_level(odd.document);
    EXPECT_TRUE(level.has_value()) << odd.name << ": " << error_name(level.error());
    return level ? std::move(*level) : Level{};
}

EditorInput editor_frame(Vec2 mouse, std::initializer_list<EditorKey> pressed, bool shift = false,
                         bool paint = false) {
    EditorInput in = editor_input(pressed, {}, mouse);
    if (shift) in.held |= editor_key_bit(EditorKey::left_shift);
    in.left_button = paint;
    return in;
}

// Painting, reshaping, placing and removing at the grid's corners, in its middle and
// beyond its edges, then zoomed far out and scrolled.
std::vector<EditorInput> edits() {
    using K = EditorKey;
    std::vector<EditorInput> frames;
    for (const Vec2 mouse : {Vec2{0, 0}, Vec2{432, 432}, Vec2{500, 470}, Vec2{5000, 5000},
                             Vec2{-300, 900}, Vec2{1900, 440}}) {
        frames.push_back(editor_frame(mouse, {}, false, true));
        frames.push_back(editor_frame(mouse, {K::right, K::down}, true));
        frames.push_back(editor_frame(mouse, {K::one, K::five, K::c, K::z}, true));
        frames.push_back(editor_frame(mouse, {K::b}, true));
        frames.push_back(editor_frame(mouse, {K::backspace}));
        frames.push_back(editor_frame(mouse, {K::left, K::up}, true));
        frames.push_back(editor_frame(mouse, {K::left, K::up}, true));
    }
    for (int i = 0; i < 12; ++i)
        frames.push_back(editor_frame({800, 800}, {K::minus, K::right, K::down}));
    frames.push_back(editor_frame({800, 800}, {}, false, true));
    return frames;
}

// Enter through the start dialogue, walk and jump both ways, pause and go on.
std::vector<InputFrame> play_script() {
    std::vector<InputFrame> script;
    auto add = [&](int frames, std::initializer_list<Key> keys) {
        uint16_t held = 0;
        for (Key key : keys)
            held |= key_bit(key);
        for (int i = 0; i < frames; ++i) {
            const uint16_t previous = script.empty() ? 0 : script.back().held;
            script.push_back(input_after(previous, held));
        }
    };
    for (int i = 0; i < 6; ++i) {
        add(1, {Key::enter});
        add(1, {});
    }
    add(60, {Key::right});
    add(40, {Key::right, Key::space});
    add(1, {Key::escape});
    add(1, {});
    add(1, {Key::escape});
    add(60, {Key::left, Key::left_shift, Key::space});
    add(120, {Key::up, Key::pad_a});
    add(1, {Key::enter});
    add(60, {});
    return script;
}

bool rectangular(const EditorState& state) {
    const size_t width = grid_width(state);
    return width > 0 && std::all_of(state.level.tiles.begin(), state.level.tiles.end(),
                                    [&](const TileRow& row) { return row.size() == width; });
}

}  // namespace

TEST(OddLevels, AreReadAsWritten) {
    const std::vector<OddLevel> odd = odd_levels();
    ScratchDir dir;
    for (const OddLevel& level : odd) {
        write_bytes(dir / level.name, level.document);
        Result<ParsedLevel> loaded = load_level_file(dir / level.name);
        ASSERT_TRUE(loaded.has_value()) << level.name << ": " << error_name(loaded.error());
        EXPECT_EQ(*loaded, read_odd(level)) << level.name;
    }
    const auto biggest = std::max_element(
        odd.begin(), odd.end(),
        [](const OddLevel& a, const OddLevel& b) { return a.document.size() < b.document.size(); });
    EXPECT_EQ(biggest->document.size(), MAX_LEVEL_FILE_BYTES);
}

// The editor pads every row with air to the longest and makes a grid without cells a single
// air cell; every edit keeps it so, and what it saves reads back as what it holds.
TEST(OddLevels, OpenEditAndSaveInTheEditor) {
    for (const OddLevel& odd : odd_levels()) {
        SCOPED_TRACE(odd.name);
        const Level original = read_odd(odd);
        size_t longest = 1;
        for (const TileRow& row : original.tiles)
            longest = std::max(longest, row.size());

        ScratchDir dir;
        EditorState state = editor_state_for(dir / "level.json", original);
        ASSERT_TRUE(rectangular(state));
        EXPECT_EQ(grid_width(state), longest);
        EXPECT_EQ(grid_height(state), std::max<size_t>(original.tiles.size(), 1));
        EXPECT_EQ(state.level.start, original.start);
        EXPECT_EQ(state.level.carrots, original.carrots);

        for (const EditorInput& frame : edits()) {
            const std::optional<GridPos> cursor = cursor_cell(state, frame.mouse);
            ASSERT_TRUE(cursor.has_value());
            ASSERT_LT(cursor->row, grid_height(state));
            ASSERT_LT(cursor->col, grid_width(state));
            ASSERT_TRUE(update_editor(state, frame).has_value());
            ASSERT_TRUE(rectangular(state));
        }

        const Result<void> written = save_editor_level(state);
        const Result<ParsedLevel> saved = load_level_file(state.path);
        if (level_document(state.level).size() <= MAX_LEVEL_FILE_BYTES) {
            ASSERT_TRUE(written.has_value()) << error_name(written.error());
            ASSERT_TRUE(saved.has_value()) << error_name(saved.error());
            EXPECT_EQ(*saved, state.level);
        } else {
            // Padding a tall, mostly empty grid can make a level the game would not open:
            // the editor does not write it.
            ASSERT_FALSE(written.has_value());
            EXPECT_EQ(written.error(), Error::FileTooBig);
            ASSERT_FALSE(saved.has_value());
            EXPECT_EQ(saved.error(), Error::FileNotFound);
        }
    }
}

// Rows shorter than row 0, and everything outside the grid, are solid grass in play.
TEST(OddLevels, PlayThroughThePlayFrameLogic) {
    for (const OddLevel& odd : odd_levels()) {
        SCOPED_TRACE(odd.name);
        GameState game;
        ASSERT_TRUE(play_level(game, read_odd(odd), 0).has_value());
        const PlayState& play = *game.play;
        const size_t cols = grid_cols(play.tiles);
        for (size_t row = 0; row < grid_rows(play.tiles) + 2; ++row) {
            for (const size_t col : {size_t(0), cols / 2, cols, cols + 1}) {
                const bool inside =
                    row < play.tiles.size() && col < play.tiles[row].size() && col < cols;
                if (!inside) {
                    EXPECT_EQ(tile_at(play.tiles, row, col), TileKind::grass);
                }
            }
        }

        bool simulated = false;
        uint8_t first_health = 0;
        bool won_at_once = false;
        for (const InputFrame& input : play_script()) {
            const uint32_t before = game.play ? game.play->frame_count : 0;
            FrameSounds sounds;
            ASSERT_TRUE(update_play_frame(game, input, sounds).has_value());
            if (!game.play) break;
            if (!simulated && game.play->frame_count > before) {
                simulated = true;
                first_health = game.play->health;
                won_at_once = game.play->won && game.play->over;
            }
        }
        ASSERT_TRUE(simulated);
        if (odd.name == "timer-zero") {
            EXPECT_TRUE(won_at_once);
        }
        if (odd.name == "carrot-pile") {
            EXPECT_EQ(first_health, 255);
        }
    }
}
