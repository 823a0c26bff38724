#pragma once
// Drawing tests: one real window with the real assets, frames drawn off screen or on the
// window and read back pixel by pixel. Run under tests/support/with-display.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "raylib.h"
#include "render/assets.h"
#include "render/tile_layer.h"

// Opens the window (864 x 864) and loads the assets the first time it is called.
const Assets& test_assets();
// One tile layer for all of a program's drawing, as the game keeps one for all its frames:
// what one test leaves in it is what the next one starts from.
TileLayer& test_tile_layer();
// The single tile pictures as textures, loaded the first time it is called.
const std::array<Texture2D, TILE_KIND_COUNT>& test_tile_textures();

// A frame read back from the graphics card, top row first.
struct Frame {
    Image image{};
    Frame() = default;
    explicit Frame(Image taken) : image(taken) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    Frame(Frame&& other) noexcept : image(other.image) { other.image = {}; }
    Frame& operator=(Frame&& other) noexcept;
    ~Frame();
    Color at(int x, int y) const { return GetImageColor(image, x, y); }
    int width() const { return image.width; }
    int height() const { return image.height; }
};

// Draws `draw` under `camera` into a w x h picture cleared to `clear`.
Frame draw_off_screen(int w, int h, Camera2D camera, const std::function<void()>& draw,
                      Color clear = BLACK);
// Draws `draw` in window coordinates into a w x h picture cleared to `clear`.
Frame draw_off_screen(int w, int h, const std::function<void()>& draw, Color clear = BLACK);

// Resizes the window to w x h and lets the resize take effect.
void resize_window(int w, int h);
// Runs `draw` between BeginDrawing and EndDrawing on the window and reads the frame back
// before it is shown.
Frame draw_window_frame(const std::function<void()>& draw);

// A texture's own pixel (x, y), read back once per texture.
Color texel(const Texture2D& texture, int x, int y);

// Colour arithmetic as the blending of the graphics card does it.
Color modulate(Color texel, Color tint);     // a texture pixel under a tint
Color blend_over(Color below, Color above);  // `above` alpha-blended onto `below`

// Whether two colours agree to `tolerance` in each of r, g and b.
bool same_rgb(Color a, Color b, int tolerance = 2);
// The pixel (x, y) of `frame` has the colour `expected` (r, g and b to `tolerance`).
testing::AssertionResult pixel_is(const Frame& frame, int x, int y, Color expected,
                                  int tolerance = 2);

// A w x h picture in which every pixel has its own colour, so that a mirrored or turned
// drawing of it shows.
Texture2D make_unique_pixel_texture(int w, int h, unsigned char blue);
// For test messages.
void PrintTo(const Color& c, std::ostream* os);
