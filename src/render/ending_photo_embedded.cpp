/*
 * Serves the photograph from bytes embedded in the program, with no fetching.
 */
#include "embedded.h"
#include "render/ending_photo.h"

EMBEDDED_ASSET(asset_ending_photo_png)

std::span<const unsigned char> ending_photo_png() {
    return asset_ending_photo_png_bytes();
}
