/*
 * Puts a proof on the screen in two ways: the route of a win in the camera's space, and the state
 * in words in window pixels. The words go through lay_out_status, which wraps them, drops what
 * does not fit and sizes a backdrop. Both proof_status_box and draw_proof_status_in call it with
 * the same arguments, so the box reported before a frame matches the one drawn, as long as the job
 * does not change between the two calls.
 */
#include "editor/screen/draw_proof.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "author/draw_route.h"
#include "editor/jobs/proof_status_text.h"
#include "editor/ops/author_view_layout.h"
#include "render/word_wrap.h"

namespace {

constexpr float TEXT_SIZE = 20;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_HEIGHT = 24;
constexpr float PADDING = 10;

}  // namespace

void draw_proof_route(const ProofJob& job) {
    if (job.status == ProofStatus::won && job.route) draw_route(*job.route);
}

namespace {

// Where the words go: their lines and the backdrop behind them, empty when nothing shows.
struct StatusLayout {
    std::vector<std::string> shown;
    WindowBox backdrop;
};

// Wrapped to the box's width; lines past its height are left out.
StatusLayout lay_out_status(const ProofJob& job, const Assets& assets, const WindowBox& box) {
    const std::vector<std::string> lines = proof_status_lines(job);
    // A box no wider than its two paddings leaves no width to wrap words to.
    if (lines.empty() || box.width <= 2 * PADDING) return {};
    const MeasureFn measure = [&](std::string_view text) {
        return MeasureTextEx(assets.font, std::string(text).c_str(), TEXT_SIZE, TEXT_SPACING);
    };
    StatusLayout layout;
    float width = 0;
    // The last line needs no gap of 4 below it, so that gap is added back before dividing. A box
    // 100 high has room for (100 - 20 + 4) / 24 = 3 lines, which take 88. The clamp at zero
    // matters because a negative float cannot be converted to size_t.
    const size_t room =
        size_t(std::max(0.0f, box.height - 2 * PADDING + (LINE_HEIGHT - TEXT_SIZE)) / LINE_HEIGHT);
    for (const std::string& line : lines) {
        wrap_words(line, box.width - 2 * PADDING, 0, LINE_HEIGHT - TEXT_SIZE, measure,
                   [&](std::string_view part, float) {
                       // This leaves only the callback: wrapping runs on, and the later parts are
                       // dropped without widening the backdrop.
                       if (layout.shown.size() >= room) return;
                       layout.shown.emplace_back(part);
                       width = std::max(width, measure(part).x);
                   });
    }
    if (layout.shown.empty()) return {};
    const float height =
        float(layout.shown.size()) * LINE_HEIGHT + PADDING * 2 - (LINE_HEIGHT - TEXT_SIZE);
    const float box_width = std::min(box.width, width + PADDING * 2);
    layout.backdrop = {box.right() - box_width, box.bottom() - height, box_width, height};
    return layout;
}

}  // namespace

WindowBox proof_status_box(const ProofJob& job, const Assets& assets, const WindowBox& box) {
    return lay_out_status(job, assets, box).backdrop;
}

WindowBox draw_proof_status_in(const ProofJob& job, const Assets& assets, const WindowBox& box) {
    const StatusLayout layout = lay_out_status(job, assets, box);
    const WindowBox& backdrop = layout.backdrop;
    if (layout.shown.empty()) return backdrop;
    DrawRectangleRec({backdrop.x, backdrop.y, backdrop.width, backdrop.height}, PROOF_PANEL_COLOUR);
    float y = backdrop.y + PADDING;
    for (const std::string& line : layout.shown) {
        DrawTextEx(assets.font, line.c_str(), {backdrop.x + PADDING, y}, TEXT_SIZE, TEXT_SPACING,
                   RAYWHITE);
        y += LINE_HEIGHT;
    }
    return backdrop;
}

void draw_proof_status(const ProofJob& job, const Assets& assets, Vec2 window_size) {
    AuthorViewBoxes alone;
    alone.proof = true;
    draw_proof_status_in(job, assets, layout_author_view(window_size, alone).proof);
}
