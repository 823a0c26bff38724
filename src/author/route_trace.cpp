/*
 * Plays a script on a level and records the player's way through an observer that play_script
 * calls after each frame. The observer compares each frame with the one before it to notice a new
 * try, a move, lost health or a win.
 */
#include "author/route_trace.h"

#include "author/script_play.h"
#include "game/play_flow.h"
#include "sim/bodies.h"

Result<RouteTrace> trace_route(const ParsedLevel& level, size_t index,
                               std::span<const ScriptRun> script) {
    GameState game;
    if (Result<void> started = play_level(game, level, index); !started) {
        return std::unexpected(started.error());
    }
    const uint32_t level_index = game.level_index;
    RouteTrace route;
    // The place before the first frame opens the first leg, so legs is never empty and back()
    // below is valid.
    route.legs.push_back({player_centre(*game.play)});
    uint8_t health = game.play->health;
    uint32_t frame_count = game.play->frame_count;
    // Once set it stays set, so nothing more is recorded after the level is left.
    bool left_level = false;
    const auto observe = [&](uint64_t, const GameState& now) {
        if (left_level || !now.play || now.level_index != level_index) {
            left_level = true;
            return;
        }
        const PlayState& p = *now.play;
        if (p.frame_count < frame_count) {  // tried again from the start
            route.legs.push_back({});
            // The new try's health becomes the baseline, so a difference from the last try is not
            // taken for a loss.
            health = p.health;
        }
        frame_count = p.frame_count;
        const Vec2 at = player_centre(p);
        std::vector<Vec2>& leg = route.legs.back();
        // A player standing still adds no points.
        if (leg.empty() || leg.back().x != at.x || leg.back().y != at.y) leg.push_back(at);
        if (p.health < health) route.health_lost.push_back(at);
        health = p.health;
        if (!p.won) {
            route.won_at.reset();  // a win undone by losing the last health point
        } else if (!route.won_at) {
            route.won_at = at;
        }
    };
    if (Result<uint64_t> played = play_script(game, script, observe); !played) {
        return std::unexpected(played.error());
    }
    return route;
}
