/*
 * Draws a route trace in three layers, the path first, then the health rings, then the win disc,
 * so later marks cover earlier ones where they meet.
 */
#include "author/draw_route.h"

#include "raylib.h"

namespace {

// The route's colours and sizes, in level pixels.
constexpr Color ROUTE_COLOUR = MAGENTA;
constexpr float ROUTE_WIDTH = 3;
constexpr Color HEALTH_LOST_COLOUR = RED;
constexpr float HEALTH_LOST_RADIUS = 14;
constexpr Color WON_COLOUR = YELLOW;
constexpr float WON_RADIUS = 10;

Vector2 point(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

void draw_route(const RouteTrace& route) {
    for (const std::vector<Vec2>& leg : route.legs) {
        for (size_t i = 1; i < leg.size(); ++i)
            DrawLineEx(point(leg[i - 1]), point(leg[i]), ROUTE_WIDTH, ROUTE_COLOUR);
        // A leg with a single point gets no line from the loop, so this dot is what shows it.
        if (!leg.empty()) DrawCircleV(point(leg.front()), ROUTE_WIDTH, ROUTE_COLOUR);
    }
    for (const Vec2 at : route.health_lost)
        DrawRing(point(at), HEALTH_LOST_RADIUS - 5, HEALTH_LOST_RADIUS, 0, 360, 32,
                 HEALTH_LOST_COLOUR);
    if (route.won_at) {
        // Black at radius 12 under yellow at radius 10 leaves a dark rim of 2 pixels.
        DrawCircleV(point(*route.won_at), WON_RADIUS + 2, BLACK);
        DrawCircleV(point(*route.won_at), WON_RADIUS, WON_COLOUR);
    }
}
