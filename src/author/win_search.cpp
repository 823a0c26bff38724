#include "author/win_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "author/distance_field.h"
#include "sim/bodies.h"
#include "sim/claws.h"
#include "sim/combat.h"
#include "sim/enemy_kinds.h"
#include "sim/frame_rate.h"
#include "sim/grid.h"
#include "sim/step_play.h"

namespace {

using Clock = SearchClock;

enum class Objective { finish, countdown, finish_or_countdown, clear };

// Weights of the score, in frames: a state is as good as the frames it still seems to need.
constexpr double HEALTH_FRAMES = 100;  // one health point is worth this many frames
constexpr double FRAME_WEIGHT = 0.2;   // frames already played count a little: shorter wins
constexpr double UNREACHABLE = 1e9;    // the guide finds no open path
constexpr size_t OPEN_LIMIT = 80'000;  // states waiting; the worse half goes beyond this
constexpr double REPORT_SECONDS = 0.25;

// How finely states are told apart and how long a run of held keys lasts. A search that
// exhausts one detail starts again with the next.
struct Detail {
    float cell;        // pixels per step of the player's place in the key
    float velocity;    // steps per pixel-per-frame of the vertical speed in the key
    float enemy_cell;  // pixels per step of the nearest enemy's place in the key
    uint32_t chunk;    // frames per run of held keys
};
constexpr Detail DETAILS[] = {{6, 1, 18, 6}, {3, 2, 9, 4}, {1, 4, 3, 2}};

struct Step {
    uint32_t parent;  // NO_PARENT for the start
    uint16_t held;
    uint16_t frames;
};
constexpr uint32_t NO_PARENT = UINT32_MAX;

struct Node {
    PlayState play;
    uint32_t step = 0;  // index into the steps
    double score = 0;   // lower is better
};

struct Guide {
    Objective objective = Objective::clear;
    bool kitty = false;
    float speed = 3;          // walking pixels per frame
    double enemy_frames = 0;  // what one enemy (or boss hit point) left is worth
    DistanceField finish;     // to the finish cells
    std::unordered_map<uint64_t, DistanceField> enemy_fields;  // by the enemy's target cells
    size_t cached_cells = 0;
};

uint16_t keys(std::initializer_list<Key> list) {
    uint16_t held = 0;
    for (Key k : list)
        held |= key_bit(k);
    return held;
}

std::vector<uint16_t> actions_for(PlayerKind kind) {
    using enum Key;
    if (kind == PlayerKind::kitty) {
        return {keys({}),           keys({left}),        keys({right}),       keys({up}),
                keys({down}),       keys({space}),       keys({left, up}),    keys({right, up}),
                keys({left, down}), keys({right, down}), keys({space, left}), keys({space, right})};
    }
    return {keys({}),
            keys({left}),
            keys({right}),
            keys({space}),
            keys({left, space}),
            keys({right, space}),
            keys({left_shift}),
            keys({left_shift, left}),
            keys({left_shift, right})};
}

Objective objective_of(const PlayState& p) {
    if (!p.finish.empty()) return p.timer ? Objective::finish_or_countdown : Objective::finish;
    return p.timer ? Objective::countdown : Objective::clear;
}

bool can_destroy(const Guide& guide, EnemyKind kind) {
    return guide.kitty || stomp_destroys(kind);
}

// Where the player must be to hurt an enemy: the row above it for a stomp, its own cells
// for the kitty's claws (their neighbours are one step away).
const DistanceField& enemy_field(Guide& guide, const PlayState& p, const Enemy& e) {
    const Box box = enemy_box(e);
    const uint32_t c0 = cell_index(box.x), c1 = cell_index(box.x + box.w - 1);
    uint32_t r0 = cell_index(box.y), r1 = cell_index(box.y + box.h - 1);
    if (!guide.kitty) r1 = r0 = r0 == 0 ? 0 : r0 - 1;
    const uint64_t key = uint64_t(r0) << 48 | uint64_t(r1) << 32 | uint64_t(c0) << 16 | c1;
    if (auto it = guide.enemy_fields.find(key); it != guide.enemy_fields.end()) return it->second;
    std::vector<CellRef> targets;
    for (uint32_t r = r0; r <= r1 && r < grid_rows(p.tiles); ++r)
        for (uint32_t c = c0; c <= c1 && c < grid_cols(p.tiles); ++c)
            targets.push_back({r, c});
    const size_t cells = grid_rows(p.tiles) * grid_cols(p.tiles);
    if (guide.cached_cells + cells > 64'000'000) {  // a huge level: keep the memory bounded
        guide.enemy_fields.clear();
        guide.cached_cells = 0;
    }
    guide.cached_cells += cells;
    return guide.enemy_fields.emplace(key, distance_field(p.tiles, targets)).first->second;
}

uint32_t boss_hp(const Enemy& e) {
    return has_boss_state(e.kind) ? e.state.boss.hp : 0;
}

struct ClearProgress {
    size_t left = 0;     // enemies left, each boss counted by its hit points
    double nearest = 0;  // frames to the nearest enemy that can be destroyed
};

ClearProgress clear_progress(Guide& guide, const PlayState& p) {
    ClearProgress progress{0, UNREACHABLE};
    for (const Enemy& e : p.enemies) {
        progress.left += has_boss_state(e.kind) ? std::max<uint32_t>(boss_hp(e), 1) : 1;
        if (!can_destroy(guide, e.kind)) continue;
        double frames = field_pixels(enemy_field(guide, p, e), player_centre(p)) / guide.speed;
        if (has_boss_state(e.kind)) frames = std::max(frames, double(e.state.boss.stun));
        progress.nearest = std::min(progress.nearest, frames);
    }
    if (progress.left == 0) progress.nearest = 0;
    return progress;
}

double frames_left_on_countdown(const PlayState& p) {
    return std::max(0.0, double(*p.timer) * FRAMES_PER_SECOND - double(p.frame_count));
}

// How many frames the objective still seems to need.
double frames_to_go(Guide& guide, const PlayState& p) {
    if (p.won) return 0;
    switch (guide.objective) {
        case Objective::finish:
            return std::min(UNREACHABLE,
                            double(field_pixels(guide.finish, player_centre(p))) / guide.speed);
        case Objective::countdown:
            return frames_left_on_countdown(p);
        case Objective::finish_or_countdown:
            return std::min(double(field_pixels(guide.finish, player_centre(p))) / guide.speed,
                            frames_left_on_countdown(p));
        case Objective::clear: {
            const ClearProgress c = clear_progress(guide, p);
            return double(c.left) * guide.enemy_frames + std::min(c.nearest, guide.enemy_frames);
        }
    }
    return UNREACHABLE;
}

double score(double to_go, const PlayState& p) {
    return to_go - HEALTH_FRAMES * p.health + FRAME_WEIGHT * p.frame_count;
}

uint64_t mix(uint64_t h, int64_t value) {
    h ^= uint64_t(value) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// States with the same key are searched once. The nearest enemy's place is in it, so
// waiting for an enemy to come round is not mistaken for standing still; the clock is in
// it where the clock is the objective.
uint64_t state_key(const Guide& guide, const PlayState& p, const Detail& d) {
    uint64_t h = 0;
    h = mix(h, int64_t(std::floor(p.player_pos.x / d.cell)));
    h = mix(h, int64_t(std::floor(p.player_pos.y / d.cell)));
    h = mix(h, int64_t(std::lround(p.player_vel.y * d.velocity)));
    h = mix(h, int64_t(p.player_vel.x > 0) - int64_t(p.player_vel.x < 0));
    h = mix(h, p.health);
    h = mix(h, int64_t(p.enemies.size()));
    h = mix(h, int64_t(p.carrots.size()));
    h = mix(h, int64_t(p.timed_spawns.size()));
    if (guide.kitty) {
        h = mix(h, int64_t(p.facing));
        h = mix(h, claws_out(p.action_timer));
    }
    const Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Enemy& e : p.enemies) {
        const float dist = std::hypot(e.pos.x - p.player_pos.x, e.pos.y - p.player_pos.y);
        if (dist < best) best = dist, nearest = &e;
        if (has_boss_state(e.kind)) {
            h = mix(h, e.state.boss.hp);
            h = mix(h, e.state.boss.stun / 40);
        }
    }
    if (nearest) {
        h = mix(h, int64_t(std::floor(nearest->pos.x / d.enemy_cell)));
        h = mix(h, int64_t(std::floor(nearest->pos.y / d.enemy_cell)));
    }
    if (guide.objective == Objective::countdown) h = mix(h, p.frame_count / 30);
    return h;
}

// Steps the state with `held` for up to `frames` frames, stopping when the level is over.
Result<uint32_t> advance(PlayState& p, uint16_t held, uint32_t frames) {
    FrameSounds sounds;
    uint32_t stepped = 0;
    while (stepped < frames && !p.over) {
        if (Result<void> r = step_play(p, InputFrame{held, 0}, sounds); !r) {
            return std::unexpected(r.error());
        }
        ++stepped;
    }
    return stepped;
}

std::vector<ScriptRun> inputs_to(const std::vector<Step>& steps, uint32_t at) {
    std::vector<ScriptRun> runs;
    for (; at != NO_PARENT && steps[at].parent != NO_PARENT; at = steps[at].parent)
        runs.push_back({steps[at].frames, steps[at].held});
    std::reverse(runs.begin(), runs.end());
    return runs;
}

std::string describe(Guide& guide, const PlayState& p) {
    char text[200];
    const uint32_t row = cell_index(player_centre(p).y), col = cell_index(player_centre(p).x);
    switch (guide.objective) {
        case Objective::finish:
        case Objective::finish_or_countdown: {
            const uint32_t steps = steps_at(guide.finish, player_centre(p));
            if (steps == DistanceField::UNREACHED) {
                std::snprintf(text, sizeof text, "at cell (%u, %u), no open way to a finish cell",
                              row, col);
            } else {
                std::snprintf(text, sizeof text,
                              "at cell (%u, %u), %u cells from a finish cell, health %u", row, col,
                              steps, unsigned(p.health));
            }
            if (guide.objective == Objective::finish) break;
            [[fallthrough]];
        }
        case Objective::countdown: {
            const size_t used = guide.objective == Objective::countdown ? 0 : std::strlen(text);
            std::snprintf(text + used, sizeof text - used, "%ssurvived %.1f s of %u s, health %u",
                          used ? "; " : "", double(p.frame_count) / FRAMES_PER_SECOND,
                          unsigned(*p.timer), unsigned(p.health));
            break;
        }
        case Objective::clear: {
            size_t enemies = p.enemies.size(), hp = 0;
            for (const Enemy& e : p.enemies)
                hp += boss_hp(e);
            std::snprintf(text, sizeof text, "%zu enemies left%s at cell (%u, %u), health %u",
                          enemies, hp ? (", boss hit points " + std::to_string(hp)).c_str() : "",
                          row, col, unsigned(p.health));
            break;
        }
    }
    return text;
}

Guide make_guide(const PlayState& start) {
    Guide guide;
    guide.objective = objective_of(start);
    guide.kitty = start.player_kind == PlayerKind::kitty;
    guide.speed = guide.kitty ? 6 : 3;
    std::vector<CellRef> finish;
    for (GridPos f : start.finish)
        finish.push_back({f.row, f.col});
    guide.finish = distance_field(start.tiles, finish);
    // More than the longest open path: destroying an enemy always beats any approach.
    guide.enemy_frames =
        double(grid_rows(start.tiles) * grid_cols(start.tiles)) * TILE_SIZE / guide.speed + 600;
    return guide;
}

}  // namespace

struct WinSearch {
    SearchLimits limits;
    PlayState start;
    Guide guide;
    std::vector<uint16_t> actions;
    SearchOutcome outcome;
    double best_to_go = std::numeric_limits<double>::infinity();
    int best_health = -1;
    double searched = 0;     // seconds of the slices before this one
    double last_report = 0;  // searched seconds at the last report
    // The search at the current detail.
    size_t detail = 0;  // index into DETAILS
    std::vector<Step> steps;
    std::vector<Node> open;
    std::unordered_set<uint64_t> seen;
    bool dropped = false;  // states were left out to keep the open list bounded
};

void WinSearchRelease::operator()(WinSearch* search) const {
    delete search;
}

namespace {

void note_best(WinSearch& s, const PlayState& p, double to_go) {
    if (to_go < s.best_to_go || (to_go == s.best_to_go && p.health > s.best_health)) {
        s.best_to_go = to_go;
        s.best_health = p.health;
        s.outcome.progress.best = describe(s.guide, p);
    }
}

// Starts the search again from the start, telling states apart at the current detail.
void begin_detail(WinSearch& s) {
    const Detail& detail = DETAILS[s.detail];
    s.steps.assign({{NO_PARENT, 0, 0}});
    s.open.clear();
    s.open.push_back({s.start, 0, score(frames_to_go(s.guide, s.start), s.start)});
    s.seen = {state_key(s.guide, s.start, detail)};
    s.dropped = false;
}

bool worse(const Node& a, const Node& b) {
    return a.score > b.score;
}

// Tries every action from the most promising state waiting. True when it found a win that
// was confirmed, now in the outcome.
Result<bool> expand_best(WinSearch& s, const ConfirmWin& confirm) {
    const Detail& detail = DETAILS[s.detail];
    SearchProgress& progress = s.outcome.progress;
    std::pop_heap(s.open.begin(), s.open.end(), worse);
    Node node = std::move(s.open.back());
    s.open.pop_back();

    for (uint16_t held : s.actions) {
        Node child{node.play, 0, 0};
        const Result<uint32_t> stepped = advance(child.play, held, detail.chunk);
        if (!stepped) return std::unexpected(stepped.error());
        progress.frames += *stepped;
        if (child.play.over && !child.play.won) continue;
        if (child.play.won) {
            s.steps.push_back({node.step, held, uint16_t(*stepped)});
            std::vector<ScriptRun> inputs = inputs_to(s.steps, uint32_t(s.steps.size() - 1));
            if (confirm(inputs)) {
                progress.best = describe(s.guide, child.play);
                s.outcome.win = std::move(inputs);
                return true;
            }
            continue;
        }
        if (!s.seen.insert(state_key(s.guide, child.play, detail)).second) continue;
        const double to_go = frames_to_go(s.guide, child.play);
        note_best(s, child.play, to_go);
        s.steps.push_back({node.step, held, uint16_t(*stepped)});
        child.step = uint32_t(s.steps.size() - 1);
        child.score = score(to_go, child.play);
        ++progress.states;
        s.open.push_back(std::move(child));
        std::push_heap(s.open.begin(), s.open.end(), worse);
    }
    if (s.open.size() > OPEN_LIMIT) {
        std::sort(s.open.begin(), s.open.end(),
                  [](const Node& a, const Node& b) { return a.score < b.score; });
        s.open.resize(OPEN_LIMIT / 2);
        std::make_heap(s.open.begin(), s.open.end(), worse);
        s.dropped = true;
    }
    return false;
}

double seconds_since(Clock::time_point t, Clock::time_point now = Clock::now()) {
    return std::chrono::duration<double>(now - t).count();
}

}  // namespace

WinSearchState begin_win_search(const PlayState& start, const SearchLimits& limits) {
    const Clock::time_point began = Clock::now();
    WinSearchState s(new WinSearch);
    s->limits = limits;
    s->start = start;
    s->guide = make_guide(start);
    s->actions = actions_for(start.player_kind);
    note_best(*s, start, frames_to_go(s->guide, start));
    begin_detail(*s);
    s->searched = seconds_since(began);
    return s;
}

Result<std::optional<SearchOutcome>> search_win_slice(WinSearch& s, const ConfirmWin& confirm,
                                                      const ReportProgress& report,
                                                      Clock::time_point slice_end) {
    const Clock::time_point slice_began = Clock::now();
    SearchProgress& progress = s.outcome.progress;
    const auto searched = [&](Clock::time_point now) {
        return s.searched + seconds_since(slice_began, now);
    };
    const auto finish = [&](Clock::time_point now) {
        progress.seconds = searched(now);
        return std::optional<SearchOutcome>(std::move(s.outcome));
    };
    for (;;) {
        if (s.open.empty()) {
            // Every state this detail tells apart has been searched: look closer, unless
            // nothing was ever left out at the finest detail.
            if (s.detail + 1 == std::size(DETAILS)) {
                s.outcome.exhausted = !s.dropped;
                return finish(Clock::now());
            }
            ++s.detail;
            begin_detail(s);
        }
        const Clock::time_point now = Clock::now();
        const bool stopped = s.limits.stop && s.limits.stop->load(std::memory_order_relaxed);
        const bool out_of_frames = s.limits.frames && progress.frames >= s.limits.frames;
        if (stopped || out_of_frames || searched(now) >= s.limits.seconds) return finish(now);
        if (now >= slice_end) {
            s.searched = searched(now);
            return std::nullopt;
        }
        if (report && searched(now) - s.last_report >= REPORT_SECONDS) {
            progress.seconds = s.last_report = searched(now);
            report(progress);
        }
        const Result<bool> won = expand_best(s, confirm);
        if (!won) return std::unexpected(won.error());
        if (*won) return finish(Clock::now());
    }
}
