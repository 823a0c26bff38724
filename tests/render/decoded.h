#pragma once
// Pictures decoded from embedded PNG bytes the way the game decodes them, and pixel helpers.

#include <span>

#include "raylib.h"

// Owns one decoded picture.
struct Decoded {
    Image image{};
    explicit Decoded(std::span<const unsigned char> png)
        : image(LoadImageFromMemory(".png", png.data(), static_cast<int>(png.size()))) {}
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() { UnloadImage(image); }

    int width() const { return image.width; }
    int height() const { return image.height; }
    bool has_alpha_channel() const { return image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8; }
    bool is_rgb() const { return image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8; }
    Color at(int x, int y) const { return GetImageColor(image, x, y); }
};

inline bool same_color(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

constexpr Color SKY = {0, 121, 241, 255};
