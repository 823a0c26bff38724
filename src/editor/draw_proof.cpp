/*
 * Draws in two independent passes: the route of a won job under whatever camera the caller has
 * set, and the status lines in a panel sized to their text and held against the window's right and
 * bottom edges.
 */
#include "editor/draw_proof.h"

#include <algorithm>
#include <string>
#include <vector>

#include "author/draw_route.h"
#include "editor/proof_status_text.h"

namespace {

constexpr float TEXT_SIZE = 20;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_HEIGHT = 24;
constexpr float PADDING = 10;
constexpr float MARGIN = 8;  // from the window's edges

}  // namespace

void draw_proof_route(const ProofJob& job) {
    if (job.status == ProofStatus::won && job.route) draw_route(*job.route);
}

void draw_proof_status(const ProofJob& job, const Assets& assets, Vec2 window_size) {
    const std::vector<std::string> lines = proof_status_lines(job);
    if (lines.empty()) return;
    float width = 0;
    for (const std::string& line : lines)
        width =
            std::max(width, MeasureTextEx(assets.font, line.c_str(), TEXT_SIZE, TEXT_SPACING).x);
    // The last line has no gap below it, so the 4 pixels between TEXT_SIZE and LINE_HEIGHT come
    // off: three lines give 3 * 24 + 20 - 4 = 88.
    const float height =
        float(lines.size()) * LINE_HEIGHT + PADDING * 2 - (LINE_HEIGHT - TEXT_SIZE);
    const float box_width = width + PADDING * 2;
    // Placed from the far edges, so longer text grows the box left and up.
    const Rectangle box{window_size.x - MARGIN - box_width, window_size.y - MARGIN - height,
                        box_width, height};
    DrawRectangleRec(box, PROOF_PANEL_COLOUR);
    float y = box.y + PADDING;
    for (const std::string& line : lines) {
        DrawTextEx(assets.font, line.c_str(), {box.x + PADDING, y}, TEXT_SIZE, TEXT_SPACING,
                   RAYWHITE);
        y += LINE_HEIGHT;
    }
}
