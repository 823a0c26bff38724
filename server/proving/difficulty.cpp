// Difficulty, 1 (easy) to 5 (hard).
//
// From a proof: 1 + the points of three figures, at most 5.
//   route length (route_frames at 60 frames a second): under 30 s 0, under 90 s 1, else 2
//   health lost along the route:                       none 0, 1 or 2 points 1, else 2
//   the solver's search (frames_searched):             under 1 M frames 0, under 10 M 1,
//                                                      else 2 (a proof by the author's
//                                                      replay searched nothing: 0)
// From plays, once a level has 20 plays: the verified clear rate, clears / plays,
//   at least 80 % 1, 60 % 2, 40 % 3, 20 % 4, below 5; with fewer plays, 0 (none yet: the
//   proof's difficulty stands).

#include <algorithm>
#include <cstdint>
#include <span>

#include "proof.h"
#include "sim/frame_rate.h"

namespace {

// The figure from which each further point counts.
constexpr int64_t ROUTE_FRAME_STEPS[] = {30 * FRAMES_PER_SECOND, 90 * FRAMES_PER_SECOND};
constexpr int64_t HEALTH_LOST_STEPS[] = {1, 3};
constexpr int64_t SEARCH_FRAME_STEPS[] = {1'000'000, 10'000'000};

constexpr int64_t PLAYS_FOR_CLEAR_RATE = 20;
// Clear rates (in percent) from which a level is 1, 2, 3 and 4; below the last it is 5.
constexpr int64_t CLEAR_PERCENT_STEPS[] = {80, 60, 40, 20};

int points(int64_t figure, std::span<const int64_t> steps) {
    return int(std::count_if(steps.begin(), steps.end(), [&](int64_t s) { return figure >= s; }));
}

}  // namespace

int difficulty_from_proof(const ProofFigures& figures) {
    const int total = points(figures.route_frames, ROUTE_FRAME_STEPS) +
                      points(figures.health_lost, HEALTH_LOST_STEPS) +
                      points(figures.frames_searched, SEARCH_FRAME_STEPS);
    return std::min(1 + total, 5);
}

int difficulty_from_clear_rate(int64_t plays, int64_t clears) {
    if (plays < PLAYS_FOR_CLEAR_RATE) return 0;
    const double percent = double(std::clamp<int64_t>(clears, 0, plays)) * 100 / double(plays);
    for (size_t i = 0; i < std::size(CLEAR_PERCENT_STEPS); ++i) {
        if (percent >= double(CLEAR_PERCENT_STEPS[i])) return int(i) + 1;
    }
    return int(std::size(CLEAR_PERCENT_STEPS)) + 1;
}
