/*
 * Gives the drawing tests one window, opened by the first call that needs it, and turns what is
 * drawn into pictures in ordinary memory. Helpers that need the graphics context call
 * test_assets() first, so tests may use them in any order. Both off-screen variants meet in
 * draw_into_texture, while draw_window_frame reads the window's own back buffer. The colour
 * functions work out the values that pixel_is then compares with a frame.
 */
#include "frame_capture.h"

#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

#include "render/tile_pictures.h"
#include "rlgl.h"

const Assets& test_assets() {
    static const Assets assets = [] {
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(864, 864, "tovekin! test");
        return load_assets();
    }();
    return assets;
}

TileLayer& test_tile_layer() {
    static TileLayer layer;
    return layer;
}

const std::array<Texture2D, TILE_KIND_COUNT>& test_tile_textures() {
    test_assets();
    static const std::array<Texture2D, TILE_KIND_COUNT> textures = load_tile_textures();
    return textures;
}

Frame& Frame::operator=(Frame&& other) noexcept {
    // The old picture is freed before the new one is taken over, so assigning a frame to itself
    // would otherwise lose its pixels.
    if (this != &other) {
        UnloadImage(image);
        image = other.image;
        other.image = {};
    }
    return *this;
}

Frame::~Frame() {
    // A frame that was moved from or never filled has null data and owns nothing.
    if (image.data) UnloadImage(image);
}

namespace {

Frame draw_into_texture(int w, int h, const Camera2D* camera, const std::function<void()>& draw,
                        Color clear) {
    test_assets();
    RenderTexture2D target = LoadRenderTexture(w, h);
    BeginTextureMode(target);
    ClearBackground(clear);
    if (camera) BeginMode2D(*camera);
    draw();
    if (camera) EndMode2D();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);  // render textures are stored bottom row first
    UnloadRenderTexture(target);
    return Frame(image);
}

}  // namespace

Frame draw_off_screen(int w, int h, Camera2D camera, const std::function<void()>& draw,
                      Color clear) {
    return draw_into_texture(w, h, &camera, draw, clear);
}

Frame draw_off_screen(int w, int h, const std::function<void()>& draw, Color clear) {
    return draw_into_texture(w, h, nullptr, draw, clear);
}

void resize_window(int w, int h) {
    test_assets();
    SetWindowSize(w, h);
    // The new size reaches the viewport through the window system's events.
    for (int i = 0; i < 30 && (GetScreenWidth() != w || GetScreenHeight() != h); i++) {
        BeginDrawing();
        EndDrawing();
    }
    // One more frame after the size matches or the 30 tries run out, so a drawing after this
    // starts on a fresh frame.
    BeginDrawing();
    EndDrawing();
}

Frame draw_window_frame(const std::function<void()>& draw) {
    test_assets();
    BeginDrawing();
    draw();
    // raylib collects draw calls in a batch; without this flush the latest ones would be absent
    // from the picture read back below.
    rlDrawRenderBatchActive();
    Frame frame(LoadImageFromScreen());
    EndDrawing();
    return frame;
}

Color texel(const Texture2D& texture, int x, int y) {
    // Read back once per texture; the pictures are freed at exit with the cache.
    static std::map<unsigned int, Frame> images;
    // Pictures are kept by texture id, so a texture must keep its pixels once it has been read
    // here.
    auto found = images.find(texture.id);
    if (found == images.end()) {
        found = images.emplace(texture.id, Frame(LoadImageFromTexture(texture))).first;
    }
    return found->second.at(x, y);
}

Color modulate(Color t, Color tint) {
    // The division drops the fraction: 200 under a tint of 128 is 25600 / 255, giving 100.
    auto mul = [](unsigned char a, unsigned char b) { return (unsigned char)(a * b / 255); };
    return {mul(t.r, tint.r), mul(t.g, tint.g), mul(t.b, tint.b), mul(t.a, tint.a)};
}

Color blend_over(Color below, Color above) {
    // The result counts as opaque. With alpha 128, 200 over 100 gives 100.4 + 49.8 + 0.5, cut to
    // 150.
    const float a = above.a / 255.f;
    auto mix = [a](unsigned char d, unsigned char s) {
        return (unsigned char)(s * a + d * (1 - a) + 0.5f);
    };
    return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), 255};
}

bool same_rgb(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

testing::AssertionResult pixel_is(const Frame& frame, int x, int y, Color expected, int tolerance) {
    const Color seen = frame.at(x, y);
    if (same_rgb(seen, expected, tolerance)) return testing::AssertionSuccess();
    std::ostringstream message;
    message << "pixel (" << x << ", " << y << ") is ";
    PrintTo(seen, &message);
    message << ", expected ";
    PrintTo(expected, &message);
    return testing::AssertionFailure() << message.str();
}

// Red and green step by 4 per pixel and wrap at 256, so colours are unique only up to 64 x 64.
Texture2D make_unique_pixel_texture(int w, int h, unsigned char blue) {
    test_assets();
    Image image = GenImageColor(w, h, BLANK);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            ImageDrawPixel(&image, x, y,
                           {(unsigned char)(x * 4), (unsigned char)(y * 4), blue, 255});
        }
    }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}
