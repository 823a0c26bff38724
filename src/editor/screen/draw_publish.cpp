/*
 * Draws the publish job's lines in a box of the given size. They are wrapped to the box's inner
 * width first and counted afterwards, so the choice of which to show is made on wrapped lines, not
 * on the job's own. The backdrop fills the whole box however few lines there are.
 */
#include "editor/screen/draw_publish.h"

#include <string>
#include <vector>

#include "raylib.h"
#include "render/word_wrap.h"

namespace {

constexpr float TEXT_SIZE = 18;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_HEIGHT = 22;
constexpr float PADDING = 6;
constexpr Color PUBLISH_BOX_COLOUR{0, 0, 0, 255};

}  // namespace

void draw_publish_box(const PublishJob& job, const Assets& assets, const WindowBox& box) {
    const std::vector<std::string> lines = publish_lines(job);
    if (lines.empty() || box.width <= 2 * PADDING) return;
    const MeasureFn measure = [&](std::string_view text) {
        return MeasureTextEx(assets.font, std::string(text).c_str(), TEXT_SIZE, TEXT_SPACING);
    };
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        wrap_words(line, box.width - 2 * PADDING, 0, LINE_HEIGHT - TEXT_SIZE, measure,
                   [&](std::string_view part, float) { wrapped.emplace_back(part); });
    }
    // The last lines say the most (the status, the field): those are kept when not all fit.
    const size_t room =
        size_t((box.height - 2 * PADDING + (LINE_HEIGHT - TEXT_SIZE)) / LINE_HEIGHT);
    // With 7 wrapped lines and room for 5, drawing starts at index 2 and the two oldest lines are
    // left out.
    const size_t first = wrapped.size() > room ? wrapped.size() - room : 0;
    DrawRectangleRec({box.x, box.y, box.width, box.height}, PUBLISH_BOX_COLOUR);
    // Clips a part that is still wider than the box after wrapping.
    BeginScissorMode(int(box.x), int(box.y), int(box.width), int(box.height));
    float y = box.y + PADDING;
    for (size_t i = first; i < wrapped.size(); ++i) {
        DrawTextEx(assets.font, wrapped[i].c_str(), {box.x + PADDING, y}, TEXT_SIZE, TEXT_SPACING,
                   RAYWHITE);
        y += LINE_HEIGHT;
    }
    EndScissorMode();
}
