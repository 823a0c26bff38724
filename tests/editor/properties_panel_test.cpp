// The properties panel (F2), headless: whole editor frames with the panel open, its keys,
// typed characters and clicks, each change one step that undoes to the bytes from before
// it and redoes to the bytes after it; and the editor's own keys while the panel has the
// keyboard.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/panel_layout.h"
#include "editor/ops/panel_rows.h"
#include "editor/ops/properties_panel.h"
#include "editor_driving.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

using K = EditorKey;
using R = PanelRowKind;

// Clicks are placed with panel_layout(WINDOW) and input_of sends the same size to the editor, so
// the two agree on where a row lies. At this size the layout's scale is 1, as the layout test
// below expects.
constexpr Vec2 WINDOW{864, 864};

// One frame: keys pressed (and held), keys only held, characters typed, the mouse.
struct Frame {
    std::vector<K> pressed = {};
    std::vector<K> held = {};
    std::u32string typed = {};
    Vec2 mouse = {5, 5};
    bool button = false;
};

EditorInput input_of(const Frame& frame) {
    EditorInput in = editor_input(frame.pressed, frame.held, frame.mouse);
    in.window_size = WINDOW;
    in.left_button = frame.button;
    for (char32_t c : frame.typed) {
        if (in.typed_count < EDITOR_TYPED_MAX) in.typed[in.typed_count++] = c;
    }
    return in;
}

void run(EditorState& state, const Frame& frame) {
    run_frame(state, input_of(frame));
}

Frame press(K key) {
    return {{key}};
}
// Control is only held, not pressed, in this frame: the shortcut is seen as the key going down
// while the modifier is already down.
Frame ctrl(K key) {
    return {{key}, {K::left_control}};
}
Frame typing(std::u32string text) {
    return {{}, {}, std::move(text)};
}

// The window point in the middle of row `index` of the list (unscrolled).
Vec2 row_point(size_t index) {
    const PanelLayout layout = panel_layout(WINDOW);
    return {layout.rows.x + 40, layout.rows.y + (float(index) + 0.5f) * layout.row_height};
}
// A click: the button down in one frame, up in the next.
void click(EditorState& state, Vec2 at) {
    run(state, Frame{{}, {}, {}, at, true});
    run(state, Frame{{}, {}, {}, at, false});
}

// The view moved so that cell (row, col) lies left of the panel, under window point
// `cell_point`.
constexpr Vec2 VIEW_TARGET{300, 0};
// A cell is 36 window units wide and 18 reaches its middle. For cell (6, 2), x is
// EDITOR_VIEW_CENTER - 300 + 72 + 18 and y is EDITOR_VIEW_CENTER + 216 + 18. This fits only a
// state whose camera target is VIEW_TARGET and whose zoom draws cells at that size.
Vec2 cell_point(GridPos cell) {
    return {EDITOR_VIEW_CENTER - VIEW_TARGET.x + cell.col * 36.0f + 18,
            EDITOR_VIEW_CENTER - VIEW_TARGET.y + cell.row * 36.0f + 18};
}

// A level with something in every property: two timed spawns, two start lines (one with
// a speaker, one whose text is not UTF-8), one finish line, a countdown.
EditorState busy_level() {
    Level level;
    level.tiles.assign(8, TileRow(9, TileKind::grass));
    level.start = {2, 3};
    level.timed_spawns = {{4, {{3, 3}, EnemyKind::crawler}}, {12, {{1, 7}, EnemyKind::boss}}};
    // The second text is six bytes, 0xff, 0x01, a space and "raw"; the space also ends the hex
    // escape. The Backspace case counts on this length.
    level.start_dialogue = {{"Hi", GridPos{3, 3}}, {"\xff\x01 raw", std::nullopt}};
    level.finish_dialogue = {{"Done.", std::nullopt}};
    level.timer = 30;
    EditorState state = editor_state_for("busy.json", level);
    state.camera.target = VIEW_TARGET;
    return state;
}

// A level as a file with the optional fields left out.
EditorState sparse_file() {
    Result<ParsedLevel> level = read_level(
        R"({"tiles":[["air","grass"]],"start":{"row":0,"col":0},"finish":[],"carrots":[],)"
        R"("enemies":[],"start_dialogue":[],"player_type":"nibly","timed_spawns":[],"timer":null})");
    EXPECT_TRUE(level.has_value());
    EditorState state = editor_state_for("sparse.json", std::move(*level));
    state.camera.target = VIEW_TARGET;
    return state;
}

// The busy level with a third start line, still empty.
EditorState with_empty_line() {
    EditorState state = busy_level();
    state.level.start_dialogue.push_back({});
    return editor_state_for("empty-line.json", state.level);
}

// A countdown of 0 seconds.
EditorState zero_countdown() {
    EditorState state = sparse_file();
    state.level.timer = 0;
    return editor_state_for("zero.json", state.level);
}

// Chooses row `index` with Down from the top.
void go_to_row(EditorState& state, size_t index) {
    for (int i = 0; i < 40; ++i)
        run(state, press(K::up));
    for (size_t i = 0; i < index; ++i)
        run(state, press(K::down));
    // In a helper a failed ASSERT leaves just the helper; the calling test goes on from the wrong
    // row.
    ASSERT_EQ(state.panel.focus, index);
}

// One row of the table behind PanelChange. `act` may take many frames, but together they must
// leave exactly one step in the history.
struct ChangeCase {
    const char* name;
    // A function rather than a state, so that each case builds its own level and no case sees
    // another's edits.
    EditorState (*level)();
    std::function<void(EditorState&)> act;  // with the panel open
    std::function<bool(const Level&)> expected;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelChange : public testing::TestWithParam<ChangeCase> {};

// Each change is one step: the level is as expected, an undo gives the bytes from before
// it and a redo the bytes after it.
TEST_P(PanelChange, IsOneStepThatUndoesAndRedoesByteForByte) {
    const ChangeCase& c = GetParam();
    EditorState state = c.level();
    // Taken before F2, so the undo below must return to the file as it was opened, not to some
    // state after the panel came up.
    const std::string opened = saved_bytes(state);
    run(state, press(K::f2));
    ASSERT_TRUE(state.panel.open);
    c.act(state);
    const std::string changed = saved_bytes(state);
    // Without this a change that did nothing could pass the undo and redo comparisons with equal
    // bytes.
    EXPECT_NE(changed, opened) << "the change changed nothing";
    EXPECT_TRUE(c.expected(state.level)) << changed;
    // Checked before the undo, as this is where several frames of typing, or the two frames of a
    // click, must have become a single step.
    EXPECT_EQ(state.history.steps.size(), 1u);
    // Undo and redo go through the keys with the panel still open, so these shortcuts are tested
    // as well as the history.
    run(state, ctrl(K::z));
    EXPECT_EQ(saved_bytes(state), opened);
    run(state, ctrl(K::y));
    EXPECT_EQ(saved_bytes(state), changed);
    // Written and read back, the change is still there.
    Result<ParsedLevel> read = read_level(changed);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(level_document(*read), changed);
}

const ChangeCase CHANGES[] = {
    {"character by Right", busy_level, [](EditorState& s) { run(s, press(K::right)); },
     [](const Level& l) { return l.player_type == PlayerKind::kitty; }},
    {"character by a click", busy_level, [](EditorState& s) { click(s, row_point(0)); },
     [](const Level& l) { return l.player_type == PlayerKind::kitty; }},
    {"facing by Left", busy_level,
     [](EditorState& s) {
         go_to_row(s, 1);
         run(s, press(K::left));
     },
     [](const Level& l) { return l.start_facing == Facing::left; }},
    {"last level by a click", sparse_file, [](EditorState& s) { click(s, row_point(3)); },
     [](const Level& l) { return l.is_final_level; }},
    {"countdown typed into none", sparse_file,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, typing(U"9"));
         run(s, typing(U"0x"));  // letters type no number
     },
     [](const Level& l) { return l.timer == 90; }},
    {"countdown typed past 65,535 keeps the last number it could be", busy_level,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, typing(U"65"));  // 3065 -> 30,655, then 306,550 is refused
         run(s, typing(U"5"));
     },
     [](const Level& l) { return l.timer == 30655; }},
    {"countdown erased digit by digit to none", busy_level,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, press(K::backspace));
         run(s, press(K::backspace));
     },
     [](const Level& l) { return !l.timer; }},
    {"countdown Left from 0 is none", zero_countdown,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, press(K::left));
     },
     [](const Level& l) { return !l.timer; }},
    {"countdown Right from none is 0", sparse_file,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, press(K::right));
     },
     [](const Level& l) { return l.timer == 0; }},
    {"countdown removed with Delete", busy_level,
     [](EditorState& s) {
         go_to_row(s, 2);
         run(s, press(K::delete_key));
     },
     [](const Level& l) { return !l.timer; }},
    {"a timed spawn added with Enter at the cell under the mouse", busy_level,
     [](EditorState& s) {
         go_to_row(s, 4);
         run(s, Frame{{K::enter}, {}, {}, cell_point({6, 2})});
     },
     [](const Level& l) {
         return l.timed_spawns.size() == 3 &&
                l.timed_spawns[2] == TimedSpawn{0, {{6, 2}, EnemyKind::crawler}};
     }},
    {"a timed spawn added with a click at the cell the mouse last was on", busy_level,
     [](EditorState& s) {
         run(s, Frame{{}, {}, {}, cell_point({5, 1})});
         click(s, row_point(4));
     },
     [](const Level& l) {
         return l.timed_spawns.size() == 3 && l.timed_spawns[2].spawn.pos == GridPos{5, 1};
     }},
    {"a timed spawn's kind stepped back past the first", busy_level,
     [](EditorState& s) {
         go_to_row(s, 5);
         run(s, press(K::left));
     },
     [](const Level& l) { return l.timed_spawns[0].spawn.type == EnemyKind::boss; }},
    {"a timed spawn's kind stepped on past the last", busy_level,
     [](EditorState& s) {
         go_to_row(s, 6);
         run(s, press(K::right));
     },
     [](const Level& l) { return l.timed_spawns[1].spawn.type == EnemyKind::crawler; }},
    {"a timed spawn's second typed and erased in one step", busy_level,
     [](EditorState& s) {
         go_to_row(s, 6);
         run(s, typing(U"34"));  // 12 -> 1234
         run(s, press(K::backspace));
         run(s, typing(U"7"));
     },
     [](const Level& l) { return l.timed_spawns[1].seconds == 1237; }},
    {"a timed spawn moved by a click on the level", busy_level,
     [](EditorState& s) {
         go_to_row(s, 5);
         click(s, cell_point({7, 0}));
     },
     [](const Level& l) {
         return l.timed_spawns[0].spawn.pos == GridPos{7, 0};
     }},
    {"a timed spawn removed with Delete", busy_level,
     [](EditorState& s) {
         go_to_row(s, 5);
         run(s, press(K::delete_key));
     },
     [](const Level& l) {
         return l.timed_spawns.size() == 1 && l.timed_spawns[0].spawn.type == EnemyKind::boss;
     }},
    {"a timed spawn removed with its x", busy_level,
     [](EditorState& s) {
         const PanelLayout layout = panel_layout(WINDOW);
         click(s, {layout.rows.x + layout.rows.width - 5, row_point(6).y});
     },
     [](const Level& l) { return l.timed_spawns.size() == 1; }},
    {"a line typed beyond ASCII and erased in one step", with_empty_line,
     [](EditorState& s) {
         go_to_row(s, 10);
         run(s, typing(U"Ol"));
         run(s, typing(U"á "));
         run(s, typing(U"🐰!"));
         run(s, press(K::backspace));
     },
     [](const Level& l) {
         return l.start_dialogue.size() == 3 &&
                l.start_dialogue[2].text == "Ol\xc3\xa1 \xf0\x9f\x90\xb0";
     }},
    {"a start line added with Enter", busy_level,
     [](EditorState& s) {
         go_to_row(s, 7);
         run(s, press(K::enter));
         EXPECT_EQ(s.panel.focus, 10u) << "the new line is chosen";
     },
     [](const Level& l) {
         return l.start_dialogue.size() == 3 && l.start_dialogue[2] == DialogueLine{};
     }},
    {"a finish line added by a click", busy_level, [](EditorState& s) { click(s, row_point(10)); },
     [](const Level& l) {
         return l.finish_dialogue.size() == 2 && l.finish_dialogue[1] == DialogueLine{};
     }},
    {"a line that is not UTF-8 loses its last byte to Backspace", busy_level,
     [](EditorState& s) {
         go_to_row(s, 9);
         run(s, typing(U"x"));
         run(s, press(K::backspace));
         run(s, press(K::backspace));
         run(s, press(K::backspace));
         run(s, press(K::backspace));
         run(s, press(K::backspace));
     },
     [](const Level& l) { return l.start_dialogue[1].text == "\xff\x01"; }},
    {"a speaker picked with a click on the level", busy_level,
     [](EditorState& s) {
         go_to_row(s, 9);
         click(s, cell_point({4, 5}));
     },
     [](const Level& l) {
         return l.start_dialogue[1].source == GridPos{4, 5};
     }},
    {"a speaker taken away with Ctrl+Left", busy_level,
     [](EditorState& s) {
         go_to_row(s, 8);
         run(s, ctrl(K::left));
     },
     [](const Level& l) { return !l.start_dialogue[0].source; }},
    {"a speaker set to the cell under the mouse with Ctrl+Right", busy_level,
     [](EditorState& s) {
         go_to_row(s, 9);
         run(s, Frame{{K::right}, {K::left_control}, {}, cell_point({1, 1})});
     },
     [](const Level& l) {
         return l.start_dialogue[1].source == GridPos{1, 1};
     }},
    {"a line edited in its middle at the caret in one step", busy_level,
     [](EditorState& s) {
         go_to_row(s, 8);
         run(s, press(K::left));
         run(s, typing(U"e"));  // "Hei"
         run(s, press(K::home));
         run(s, press(K::delete_key));
     },
     [](const Level& l) { return l.start_dialogue[0].text == "ei"; }},
    {"a line moved down with Ctrl+Down", busy_level,
     [](EditorState& s) {
         go_to_row(s, 8);
         run(s, ctrl(K::down));
         EXPECT_EQ(s.panel.focus, 9u) << "the moved line stays chosen";
     },
     [](const Level& l) { return l.start_dialogue[1].text == "Hi"; }},
    {"a line moved up with Ctrl+Up", busy_level,
     [](EditorState& s) {
         go_to_row(s, 9);
         run(s, ctrl(K::up));
     },
     [](const Level& l) { return l.start_dialogue[0].text == "\xff\x01 raw"; }},
    {"a line removed with Ctrl+Delete", busy_level,
     [](EditorState& s) {
         go_to_row(s, 11);
         run(s, ctrl(K::delete_key));
     },
     [](const Level& l) { return l.finish_dialogue.empty(); }},
};

// Each case becomes its own named test, so one failure doesn't stop the others and a case can be
// run alone.
INSTANTIATE_TEST_SUITE_P(Cases, PanelChange, testing::ValuesIn(CHANGES),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "countdown Left from 0 is none" becomes
                             // countdown_Left_from_0_is_none. Names must still differ after this.
                             // The cast is there because isalnum is undefined for negative char
                             // values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// What changes nothing records nothing: a line moved past either end, the countdown at its
// ends, Backspace on an empty line, a second Delete of the countdown.
TEST(PropertiesPanel, ChangesThatChangeNothingAreNoSteps) {
    EditorState state = sparse_file();
    run(state, press(K::f2));
    run(state, press(K::left));  // character: the first row, flips
    run(state, ctrl(K::z));
    state.history = {};
    go_to_row(state, 2);
    run(state, press(K::left));  // countdown none stays none
    run(state, press(K::delete_key));
    run(state, press(K::backspace));
    run(state, typing(U"abc"));
    go_to_row(state, 5);  // add start line
    run(state, press(K::enter));
    state.history = {};
    run(state, press(K::backspace));  // an empty line
    run(state, ctrl(K::up));
    run(state, ctrl(K::down));
    run(state, ctrl(K::left));         // no speaker to take away
    run(state, press(K::delete_key));  // nothing after the caret
    run(state, press(K::left));        // the caret moves, the text stays
    run(state, press(K::home));
    run(state, press(K::end));
    EXPECT_FALSE(can_undo(state.history));
}

// A line's text has a caret: Left and Right move it by whole characters (a byte that is no
// UTF-8 counts as one), Home and End to the ends, and typing, Backspace and Delete act at
// it. Every case starts with the caret at the end of the chosen line.
TEST(PropertiesPanel, TheCaretMovesByCharactersAndEditsWhereItStands) {
    const std::string bunny = "\xf0\x9f\x90\xb0";  // one character, four bytes
    const struct {
        const char* name;
        std::string text;
        std::vector<Frame> frames;
        std::string edited;
    } cases[] = {
        {"typed after a Left goes before the last character",
         "Hi",
         {press(K::left), typing(U"o")},
         "Hoi"},
        {"Home, then typing goes first", "Hi", {press(K::home), typing(U"O")}, "OHi"},
        {"End after Home goes back to the end",
         "Hi",
         {press(K::home), press(K::end), typing(U"!")},
         "Hi!"},
        {"Backspace takes the character before the caret",
         "Hello",
         {press(K::left), press(K::left), press(K::backspace)},
         "Helo"},
        {"Delete takes the character after the caret",
         "Hello",
         {press(K::home), press(K::delete_key)},
         "ello"},
        {"Left stops at the start, Right at the end",
         "ab",
         {press(K::home), press(K::left), typing(U"x"), press(K::end), press(K::right),
          typing(U"y")},
         "xaby"},
        {"Left steps over a whole four-byte character",
         "a" + bunny + "b",
         {press(K::left), press(K::left), typing(U"-")},
         "a-" + bunny + "b"},
        {"Backspace takes a whole two-byte character",
         "a\xc3\xa9" + bunny,
         {press(K::left), press(K::backspace)},
         "a" + bunny},
        {"Delete takes a whole four-byte character",
         "a" + bunny + "b",
         {press(K::home), press(K::right), press(K::delete_key)},
         "ab"},
        {"typed beyond ASCII in the middle",
         "ab",
         {press(K::left), typing(U"é🐰")},
         "a\xc3\xa9" + bunny + "b"},
        {"bytes that are no UTF-8 go one by one",
         "\xff\x01 raw",
         {press(K::home), press(K::right), press(K::delete_key)},
         "\xff raw"},
        {"a cut sequence is a character a byte",
         "a\xe2\x82",
         {press(K::left), press(K::left), press(K::backspace)},
         "\xe2\x82"},
        {"after an undo shortens the text, typing goes at its end",
         "Hi",
         {typing(U"abc"), ctrl(K::z), typing(U"x")},
         "Hix"},
        {"Ctrl+Left and Ctrl+Right change the speaker, not the caret",
         "Hi",
         {press(K::left), ctrl(K::left), ctrl(K::right), typing(U"o")},
         "Hoi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = busy_level();
        state.level.start_dialogue[0].text = c.text;
        state = editor_state_for("caret.json", state.level);
        run(state, press(K::f2));
        go_to_row(state, 8);  // the first start line
        for (const Frame& frame : c.frames)
            run(state, frame);
        EXPECT_EQ(state.level.start_dialogue[0].text, c.edited);
    }
}

// Typing grows one step only while the same field keeps the keyboard and nothing else
// happens in between.
TEST(PropertiesPanel, TypingIsOneStepPerFieldUntilTheFocusMovesOrAnotherStepComes) {
    EditorState state = busy_level();
    run(state, press(K::f2));
    go_to_row(state, 8);
    run(state, typing(U"a"));
    run(state, typing(U"b"));
    EXPECT_EQ(state.history.steps.size(), 1u);
    run(state, press(K::down));
    // Back on the same row with the same text, yet the next letter must not join the earlier step:
    // having left the field is enough to end it.
    run(state, press(K::up));
    run(state, typing(U"c"));
    EXPECT_EQ(state.history.steps.size(), 2u) << "the focus moved away and back";
    run(state, ctrl(K::z));
    EXPECT_EQ(state.level.start_dialogue[0].text, "Hiab");
    // The undone "c" is dropped and "d" takes its place, so the count stays 2 and there is nothing
    // left to redo.
    run(state, typing(U"d"));
    EXPECT_EQ(state.history.steps.size(), 2u) << "after an undo typing is a new step";
    EXPECT_FALSE(can_redo(state.history));
    // A save in the middle of typing: the level typed on from it is unsaved again.
    mark_saved(state);
    // The save doesn't end the step: "e" grows the step that "d" began. The level must still count
    // as unsaved, although the number of steps is what it was at the save.
    run(state, typing(U"e"));
    EXPECT_TRUE(has_unsaved_changes(state));
    EXPECT_EQ(state.level.start_dialogue[0].text, "Hiabde");
    // One undo takes "d" and "e" together, which shows that they shared a step.
    run(state, ctrl(K::z));
    EXPECT_EQ(state.level.start_dialogue[0].text, "Hiab");
}

// The panel has the keyboard: no brush, no placement, no scrolling, no zoom, no painting,
// no Backspace removal; Enter still saves except on an "add" row, Ctrl+Z still undoes.
TEST(PropertiesPanel, WhileOpenTheEditorsKeysAndTheLeftButtonDoNothingOfTheirOwn) {
    EditorState state = busy_level();
    // Gives the Backspace frame over cell (0, 0) something it could remove, so that an unchanged
    // level proves something.
    state.level.carrots = {{0, 0}};
    // A brush other than the level's grass, so that a stroke that did paint would show in the
    // saved bytes.
    state.brush = TileKind::rock;
    run(state, press(K::f2));
    const EditorCamera camera = state.camera;
    go_to_row(state, 4);  // "add" of the timed spawns: no key but Enter does anything there
    const std::string before = saved_bytes(state);
    const Frame frames[] = {
        press(K::q),
        Frame{{K::z}, {K::left_shift}, {}, cell_point({1, 1})},
        Frame{{K::c}, {K::left_shift}, {}, cell_point({1, 1})},
        Frame{{K::b}, {K::left_shift}, {}, cell_point({1, 1})},
        Frame{{K::right}, {K::left_shift}, {}, cell_point({1, 1})},
        press(K::minus),
        press(K::equal),
        Frame{{K::backspace}, {}, {}, cell_point({0, 0})},
        Frame{{}, {}, {}, cell_point({1, 1}), true},
        Frame{{}, {}, {}, cell_point({1, 2}), true},
        Frame{},
    };
    // Run in order on one state: the two frames with the button down form a drag from (1, 1) to
    // (1, 2), and the empty last frame lets the button go.
    for (const Frame& frame : frames)
        run(state, frame);
    EXPECT_EQ(saved_bytes(state), before);
    EXPECT_EQ(state.brush, TileKind::rock);
    EXPECT_EQ(state.camera.target, camera.target);
    EXPECT_EQ(state.camera.zoom, camera.zoom);

    go_to_row(state, 3);
    // Calls update_editor directly because the wish to save is in its result, which run doesn't
    // pass on.
    Result<EditorFrameResult> saved = update_editor(state, input_of(press(K::enter)));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->save) << "Enter saves on a row that adds nothing";
    go_to_row(state, 4);
    Result<EditorFrameResult> added = update_editor(state, input_of(press(K::enter)));
    ASSERT_TRUE(added.has_value());
    EXPECT_FALSE(added->save) << "Enter on an add row adds and does not save";
    // One undo is enough to get back to `before`, so Enter on row 3 changed nothing and Enter on
    // row 4 made a single step.
    run(state, ctrl(K::z));
    EXPECT_EQ(saved_bytes(state), before);

    // Closed again, every key has its meaning back.
    run(state, press(K::f2));
    EXPECT_FALSE(state.panel.open);
    run(state, press(K::q));
    // The same key that left the brush alone above now moves it on from rock.
    EXPECT_EQ(state.brush, TileKind::dirt_top_right);
}

// Undo can take away the chosen row: the choice falls back to the last row there is.
TEST(PropertiesPanel, TheChosenRowStaysInTheListWhenAnUndoShortensIt) {
    EditorState state = sparse_file();
    run(state, press(K::f2));
    go_to_row(state, 6);  // add finish line
    // The new line becomes row 7 and is chosen.
    run(state, press(K::enter));
    EXPECT_EQ(panel_row(state.level, state.panel.focus), (PanelRow{R::finish_line, 0}));
    run(state, ctrl(K::z));
    // The list is back to seven rows while the choice was row 7. The typed letter must neither
    // reach the line that is gone nor make a new one; the choice ends on row 6, the add row.
    run(state, typing(U"x"));
    EXPECT_EQ(state.panel.focus, panel_row_count(state.level) - 1);
    EXPECT_TRUE(state.level.finish_dialogue.empty());
}

TEST(PropertiesPanel, RowsNumberTheListsInOrderAndBack) {
    EditorState state = busy_level();
    const Level& level = state.level;
    const std::vector<PanelRow> expected = {
        {R::character},       {R::facing},         {R::countdown},       {R::final_level},
        {R::add_timed_spawn}, {R::timed_spawn, 0}, {R::timed_spawn, 1},  {R::add_start_line},
        {R::start_line, 0},   {R::start_line, 1},  {R::add_finish_line}, {R::finish_line, 0},
    };
    ASSERT_EQ(panel_row_count(level), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(panel_row(level, i), expected[i]) << i;
        // panel_row_index must be the exact inverse of panel_row, as the focus is a plain number
        // that has to be found again for a given entry.
        EXPECT_EQ(panel_row_index(level, expected[i]), i);
    }
    EXPECT_EQ(panel_row_text(level, {R::timed_spawn, 1}), "   boss at 1, 7 after 12 s");
    EXPECT_EQ(panel_row_text(level, {R::start_line, 0}), "   (3, 3) Hi");
    // A line without a speaker is shown as the player's. The control byte 0x01 is drawn as "?",
    // while 0xff is passed on as it is.
    EXPECT_EQ(panel_row_text(level, {R::start_line, 1}), "   (player) \xff? raw");
    EXPECT_EQ(panel_row_text(level, {R::countdown}), "countdown: 30 s");
}

// Many lines scroll: the chosen row is always among the rows shown, and a click picks the
// row drawn under the mouse.
TEST(PropertiesPanel, TheListScrollsToTheChosenRowAndClicksFollowTheScroll) {
    EditorState state = busy_level();
    // Makes 70 rows: eight up to and including "add start line", 60 lines, then the two finish
    // rows. The 50 presses of Down below end on row 50, in the middle of the lines.
    state.level.start_dialogue.assign(60, DialogueLine{"line", std::nullopt});
    run(state, press(K::f2));
    const size_t shown = panel_layout(WINDOW).rows_shown;
    for (int i = 0; i < 50; ++i) {
        run(state, press(K::down));
        EXPECT_GE(state.panel.focus, state.panel.first_shown);
        EXPECT_LT(state.panel.focus, state.panel.first_shown + shown);
    }
    // Kept from before the click, as the expected row depends on the scroll position at which the
    // rows were drawn.
    const size_t top = state.panel.first_shown;
    // If the list hadn't scrolled, a click that ignored the scroll would pass too.
    ASSERT_GT(top, 0u);
    click(state, row_point(2));
    EXPECT_EQ(state.panel.focus, top + 2);
}

TEST(PropertiesPanel, TheLayoutGrowsWithTheWindowAndStaysInsideIt) {
    const struct {
        Vec2 window;
        float scale;
    } cases[] = {{{864, 864}, 1}, {{400, 300}, 1}, {{1728, 2000}, 2}, {{3000, 1296}, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
        const PanelLayout layout = panel_layout(c.window);
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_GE(layout.panel.x, 0);
        EXPECT_LE(layout.panel.x + layout.panel.width, c.window.x);
        EXPECT_LE(layout.panel.y + layout.panel.height, c.window.y);
        // Even the smallest window has to show a row, since the chosen row must always be visible
        // somewhere.
        EXPECT_GE(layout.rows_shown, 1u);
    }
}

// A complete UTF-8 sequence is taken away whole, but broken text loses one byte at a time: from
// "a", 0xe2, 0x82 only 0x82 goes, because the sequence lacks its third byte.
TEST(PropertiesPanel, TextEditsKeepWholeCharacters) {
    const struct {
        const char* name;
        std::string text;
        std::string without_last;
    } cases[] = {
        {"ASCII", "ab", "a"},
        {"two bytes", "a\xc3\xa9", "a"},
        {"four bytes", "\xf0\x9f\x90\xb0", ""},
        {"a lone continuation byte", "a\x80", "a"},
        {"a cut sequence", "a\xe2\x82", "a\xe2"},
        {"a lone lead byte", "\xc3", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(without_last_character(c.text), c.without_last) << c.name;
    }
    EXPECT_EQ(with_character("", U'é'), "\xc3\xa9");
    EXPECT_EQ(with_character("a", U'€'), "a\xe2\x82\xac");
    EXPECT_EQ(with_character("", U'🐰'), "\xf0\x9f\x90\xb0");
    // Surrogates have no UTF-8 form, so the text comes back unchanged.
    EXPECT_EQ(with_character("a", char32_t(0xD800)), "a") << "a surrogate is no character";
}

// Random panel frames mixed with the editor's own edits: undoing everything gives the file's
// bytes, redoing everything the edited bytes, and the history's byte count is its steps'.
TEST(PropertiesPanel, RandomPanelAndGridEditsUndoToTheOpenedBytes) {
    // Fixed seeds make a failure repeatable with the same standard library; the distribution's
    // results may differ between libraries.
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        EditorState state = busy_level();
        const std::string opened = saved_bytes(state);
        std::mt19937 random(seed);
        // Gives 0 to n - 1. n must be at least 1, as 0 - 1 would wrap to the largest size_t.
        const auto pick = [&random](size_t n) {
            return std::uniform_int_distribution<size_t>(0, n - 1)(random);
        };
        // F2 is among the keys, so a run switches between the panel and the editor's own keys such
        // as c, b and 1, and both kinds of edit end up in one history.
        static constexpr K keys[] = {K::up,    K::down,      K::left,       K::right,
                                     K::enter, K::backspace, K::delete_key, K::f2,
                                     K::c,     K::b,         K::one};
        for (int i = 0; i < 400; ++i) {
            Frame frame;
            frame.pressed = {keys[pick(std::size(keys))]};
            if (pick(3) == 0) frame.held = {K::left_shift};
            // Replaces a Shift chosen on the line before, so the two modifiers are never held
            // together.
            if (pick(6) == 0) frame.held = {K::left_control};
            if (pick(3) == 0) frame.typed = pick(2) ? U"7" : U"é ";
            // The level has 8 rows and 9 columns, so row 8 and column 9 lie just outside it and
            // edits at the edge are tried too.
            frame.mouse =
                pick(2) ? cell_point({uint16_t(pick(9)), uint16_t(pick(10))}) : row_point(pick(14));
            // Chosen anew each frame, so the button sometimes stays down over several frames and
            // drags between the panel and the level.
            frame.button = pick(4) == 0;
            run(state, frame);
        }
        redo_all(state, input_of({}));
        const std::string edited = saved_bytes(state);
        size_t counted = 0;
        for (const EditStep& step : state.history.steps)
            counted += step_bytes(step);
        // The history keeps a running total; it must still match a fresh count after steps have
        // been added, grown by typing and dropped.
        EXPECT_EQ(state.history.bytes, counted);
        // Makes sure the random frames really edited something, or the comparisons below would
        // prove little.
        ASSERT_GT(state.history.steps.size(), 10u);
        undo_all(state, input_of({}));
        EXPECT_EQ(saved_bytes(state), opened);
        redo_all(state, input_of({}));
        EXPECT_EQ(saved_bytes(state), edited);
    }
}

}  // namespace
