// Every dialogue line of the built-in levels fits the speech box: at most five wrapped
// lines, measured with the game's own font. Needs a window for the font (run under
// tests/support/with-display).

#include <gtest/gtest.h>

#include <string>

#include "level/catalogue.h"
#include "level/read_level.h"
#include "render/assets.h"
#include "render/draw_dialogue.h"
#include "render/word_wrap.h"

namespace {

constexpr float FONT_SIZE = 16;
constexpr float SPACING = 2;
constexpr float WRAP_WIDTH = 312;  // the box's inner width

TEST(DialogueFit, EveryLineFitsTheBox) {
    SetTraceLogLevel(LOG_ERROR);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(320, 240, "dialogue fit");
    static const Assets assets = load_assets();  // never released, as in the game
    const MeasureFn measure = [&](std::string_view text) {
        const std::string s(text);
        return MeasureTextEx(assets.font, s.c_str(), FONT_SIZE, SPACING);
    };
    for (size_t index = 0; index < LEVEL_COUNT; ++index) {
        const Result<ParsedLevel> level = read_level(catalogue_entry(index));
        ASSERT_TRUE(level) << "entry " << index;
        for (const auto* lines : {&level->start_dialogue, &level->finish_dialogue}) {
            for (const DialogueLine& line : *lines) {
                int count = 0;
                wrap_words(line.text, WRAP_WIDTH, 18, 2, measure,
                           [&](std::string_view, float) { ++count; });
                EXPECT_LE(count, DIALOGUE_BOX_LINES) << "entry " << index << ": " << line.text;
            }
        }
    }
    CloseWindow();
}

}  // namespace
