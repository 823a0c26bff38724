// replay-search @N PLAN: finds inputs that play catalogue entry N through the goals of a
// plan file and prints them as a replay script (the format of `tovekin-tool replay`).
//
// The start dialogue is read through with Enter; then, goal by goal, a beam search over
// short runs of held keys steps copies of the play state and keeps the candidates closest
// to the goal. Goals, one a line (`#` starts a comment):
//   reach ROW COL [TOL]   the player's cell corner within TOL pixels (default 12) of the cell's
//   kill N                at most N enemies left, chasing the nearest one
//   hits N                the boss has at most N hit points left
//   won                   the level is won (finish cells: chasing the nearest one)
//   survive               stay alive until the level is won (the countdown)
//   wait FRAMES           hold nothing
// Settings, for the goals that follow: `beam W` (candidates kept, default 120), `chunk F`
// (frames per run, default 6), `keep H` (refuse candidates below H health), `depth D`
// (runs before giving up, default 600), `avoid PIXELS` (survive: distance kept from enemies).
// A development tool: the scripts it finds are checked in and replayed by the tests.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level/catalogue.h"
#include "shell/play_flow.h"
#include "sim/step_play.h"

namespace {

constexpr float VIEW_EDGE = 864;

struct Run {
    uint16_t held;
    int frames;
};

struct Node {
    PlayState play;
    int parent;  // index into the history, -1 for the root
    double score = 0;
};

struct Step {
    int parent;
    uint16_t held;
    int frames;
};

struct Settings {
    size_t beam = 120;
    int chunk = 6;
    int keep = 1;
    int depth = 600;
    float avoid = 90;
};

enum class GoalKind { reach, kill, hits, won, survive, wait };

struct Goal {
    GoalKind kind = GoalKind::wait;
    float x = 0, y = 0, tol = 12;
    size_t enemies = 0;
    int frames = 0;
    Settings settings;
    int line = 0;
};

uint16_t keys(std::initializer_list<Key> list) {
    uint16_t held = 0;
    for (Key k : list)
        held |= key_bit(k);
    return held;
}

std::vector<uint16_t> nibly_actions() {
    using enum Key;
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

std::vector<uint16_t> kitty_actions() {
    using enum Key;
    return {keys({}),           keys({left}),        keys({right}),       keys({up}),
            keys({down}),       keys({space}),       keys({left, up}),    keys({right, up}),
            keys({left, down}), keys({right, down}), keys({space, left}), keys({space, right})};
}

Vec2 centre(const PlayState& p) {
    return {p.player_pos.x + 18, p.player_pos.y + 18};
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance to the nearest enemy's middle; for the boss, the middle of its lid, the one
// place where it can be hurt.
float nearest_enemy(const PlayState& p) {
    float best = 1e9f;
    for (const Enemy& e : p.enemies) {
        const Vec2 size = enemy_size(e.kind);
        const float y = e.kind == EnemyKind::boss ? e.pos.y - 18 : e.pos.y + size.y / 2;
        float d = distance(centre(p), {e.pos.x + size.x / 2, y});
        // Inside the boss, below its lid, no stomp can land: the way back is out and up.
        const Vec2 c = centre(p);
        if (e.kind == EnemyKind::boss && c.x > e.pos.x && c.x < e.pos.x + size.x &&
            p.player_pos.y + 36 > e.pos.y)
            d += 1000;
        best = std::min(best, d);
    }
    return best;
}

uint32_t boss_hp(const PlayState& p) {
    uint32_t hp = 0;
    for (const Enemy& e : p.enemies)
        if (e.kind == EnemyKind::boss) hp += e.state.boss.hp;
    return hp;
}

float nearest_finish(const PlayState& p) {
    float best = 1e9f;
    for (GridPos f : p.finish)
        best = std::min(best, distance(centre(p), {f.col * 36.f + 18, f.row * 36.f + 18}));
    return best;
}

bool done(const Goal& g, const PlayState& p) {
    switch (g.kind) {
        case GoalKind::reach:
            return std::abs(p.player_pos.x - g.x) <= g.tol &&
                   std::abs(p.player_pos.y - g.y) <= g.tol;
        case GoalKind::kill:
            return p.enemies.size() <= g.enemies || p.won;
        case GoalKind::hits:
            return boss_hp(p) <= g.enemies || p.won;
        case GoalKind::won:
        case GoalKind::survive:
            return p.won;
        case GoalKind::wait:
            return false;
    }
    return false;
}

double score(const Goal& g, const PlayState& p) {
    double s = 400.0 * p.health;
    switch (g.kind) {
        case GoalKind::reach:
            s -= distance(p.player_pos, {g.x, g.y});
            break;
        case GoalKind::kill:
        case GoalKind::hits:
            s -= 3000.0 * (p.enemies.size() + boss_hp(p)) + nearest_enemy(p);
            break;
        case GoalKind::won:
            s -=
                p.finish.empty() ? 3000.0 * p.enemies.size() + nearest_enemy(p) : nearest_finish(p);
            break;
        case GoalKind::survive:
            s += std::min(nearest_enemy(p), g.settings.avoid) + p.frame_count;
            for (const Shot& shot : p.shots)
                s -= std::max(0.f, 60 - distance(centre(p), shot.pos));
            break;
        case GoalKind::wait:
            break;
    }
    return s;
}

// A coarse key for dropping near-identical candidates. The nearest enemy's place is part
// of it, so waiting for an enemy to come round is not mistaken for standing still.
std::string state_key(const PlayState& p) {
    Vec2 nearest{};
    float best = 1e9f;
    for (const Enemy& e : p.enemies) {
        const float d = distance(p.player_pos, e.pos);
        if (d < best) best = d, nearest = e.pos;
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d/%d/%d/%d/%zu/%d/%d/%d/%d", int(p.player_pos.x / 3),
                  int(p.player_pos.y / 3), int(p.player_vel.y), p.health, p.enemies.size(),
                  p.action_timer / 8, int(p.player_vel.x), int(nearest.x / 12),
                  int(nearest.y / 12));
    return buf;
}

// Steps `frames` frames, or until the level is over or `goal` is met; returns the frames
// stepped, or -1 when a list could not grow.
int advance(PlayState& p, uint16_t held, int frames, const Goal* goal = nullptr) {
    FrameSounds sounds;
    int stepped = 0;
    while (stepped < frames && !p.over && !(goal && done(*goal, p))) {
        if (!step_play(p, InputFrame{held, 0}, VIEW_EDGE, sounds)) return -1;
        ++stepped;
    }
    return stepped;
}

std::optional<std::vector<Goal>> read_plan(const char* path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<Goal> goals;
    Settings settings;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        Goal g;
        g.kind = GoalKind::wait;
        g.line = number;
        if (word == "beam") {
            words >> settings.beam;
            continue;
        } else if (word == "chunk") {
            words >> settings.chunk;
            continue;
        } else if (word == "keep") {
            words >> settings.keep;
            continue;
        } else if (word == "depth") {
            words >> settings.depth;
            continue;
        } else if (word == "avoid") {
            words >> settings.avoid;
            continue;
        } else if (word == "reach") {
            float row = 0, col = 0;
            words >> row >> col;
            g.kind = GoalKind::reach;
            g.x = col * 36;
            g.y = row * 36;
            words >> g.tol;
        } else if (word == "kill") {
            g.kind = GoalKind::kill;
            words >> g.enemies;
        } else if (word == "hits") {
            g.kind = GoalKind::hits;
            words >> g.enemies;
        } else if (word == "won") {
            g.kind = GoalKind::won;
        } else if (word == "survive") {
            g.kind = GoalKind::survive;
        } else if (word == "wait") {
            g.kind = GoalKind::wait;
            words >> g.frames;
        } else {
            std::fprintf(stderr, "%s:%d: unknown goal %s\n", path, number, word.c_str());
            return std::nullopt;
        }
        g.settings = settings;
        goals.push_back(g);
    }
    return goals;
}

std::string key_names(uint16_t held) {
    static const char* names[] = {"left",   "right", "up",     "down",      "space", "lshift",
                                  "rshift", "enter", "escape", "backspace", "pad_a"};
    std::string out;
    for (int k = 0; k < KEY_COUNT; ++k) {
        if (!(held & (1u << k))) continue;
        if (!out.empty()) out += '+';
        out += names[k];
    }
    return out.empty() ? "-" : out;
}

void print_runs(const std::vector<Run>& runs) {
    std::vector<Run> merged;
    for (const Run& r : runs) {
        if (r.frames == 0) continue;
        if (!merged.empty() && merged.back().held == r.held)
            merged.back().frames += r.frames;
        else
            merged.push_back(r);
    }
    for (const Run& r : merged)
        std::printf("%d %s\n", r.frames, key_names(r.held).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || argv[1][0] != '@') {
        std::fputs("usage: replay-search @N PLAN > SCRIPT\n", stderr);
        return 2;
    }
    const size_t index = std::strtoul(argv[1] + 1, nullptr, 10);
    const auto goals = read_plan(argv[2]);
    if (!goals || index >= LEVEL_COUNT) return 2;

    ShellState shell;
    if (!start_level(shell, index)) return 1;
    std::vector<Run> script;
    FrameSounds sounds;
    // The start dialogue: Enter shows the whole line, Enter again dismisses it.
    uint16_t previous = 0;
    while (!shell.play->dialogue.lines.empty()) {
        for (uint16_t held : {key_bit(Key::enter), uint16_t(0)}) {
            if (!update_play_frame(shell, input_after(previous, held), VIEW_EDGE, sounds)) return 1;
            previous = held;
            script.push_back({held, 1});
        }
    }

    const std::vector<uint16_t> actions =
        shell.play->player_kind == PlayerKind::kitty ? kitty_actions() : nibly_actions();
    std::vector<Step> history;
    PlayState current = *shell.play;
    std::mt19937 random(12345);

    for (const Goal& goal : *goals) {
        if (goal.kind == GoalKind::wait) {
            script.push_back({0, advance(current, 0, goal.frames)});
            continue;
        }
        const Settings& s = goal.settings;
        history.clear();
        std::vector<Node> beam = {{current, -1, score(goal, current)}};
        std::optional<Node> reached = done(goal, current) ? std::optional(beam[0]) : std::nullopt;
        for (int depth = 0; depth < s.depth && !reached; ++depth) {
            std::map<std::string, Node> children;
            for (const Node& node : beam) {
                for (uint16_t held : actions) {
                    Node child{node.play, int(history.size())};
                    const int stepped = advance(child.play, held, s.chunk, &goal);
                    if (stepped < 0) return 1;
                    if (child.play.health < s.keep) continue;
                    if (child.play.over && !child.play.won) continue;
                    history.push_back({node.parent, held, stepped});
                    if (done(goal, child.play)) {
                        reached = std::move(child);
                        break;
                    }
                    child.score =
                        score(goal, child.play) + std::uniform_real_distribution(0.0, 1.0)(random);
                    std::string key = state_key(child.play);
                    auto it = children.find(key);
                    if (it == children.end() || it->second.score < child.score)
                        children.insert_or_assign(std::move(key), std::move(child));
                }
                if (reached) break;
            }
            beam.clear();
            for (auto& [key, node] : children)
                beam.push_back(std::move(node));
            std::ranges::sort(beam, [](const Node& a, const Node& b) { return a.score > b.score; });
            if (beam.size() > s.beam) beam.erase(beam.begin() + s.beam, beam.end());
            if (beam.empty()) break;
            if (depth % 50 == 49)
                std::fprintf(stderr, "line %d: depth %d, best %.0f at (%.0f, %.0f) health %d\n",
                             goal.line, depth + 1, beam[0].score, beam[0].play.player_pos.x,
                             beam[0].play.player_pos.y, beam[0].play.health);
        }
        if (!reached) {
            std::fprintf(stderr, "goal on line %d not reached; enemies left:\n", goal.line);
            if (!beam.empty())
                for (const Enemy& e : beam[0].play.enemies)
                    std::fprintf(stderr, "  %s at (%.0f, %.0f)%s\n", enemy_keyword(e.kind), e.pos.x,
                                 e.pos.y, e.active ? "" : " asleep");
            print_runs(script);
            return 1;
        }
        std::vector<Run> runs;
        for (int at = reached->parent; at >= 0; at = history[at].parent)
            runs.push_back({history[at].held, history[at].frames});
        std::reverse(runs.begin(), runs.end());
        script.insert(script.end(), runs.begin(), runs.end());
        current = std::move(reached->play);
        std::fprintf(stderr, "line %d reached at frame %u, health %d\n", goal.line,
                     current.frame_count, current.health);
        if (current.won) break;
    }
    print_runs(script);
    return current.won ? 0 : 1;
}
