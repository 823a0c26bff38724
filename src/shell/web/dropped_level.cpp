/*
 * A single slot between the page and the game: a new file overwrites it, and taking the file
 * empties it.
 */
#include "shell/web/dropped_level.h"

#include <emscripten.h>

#include <new>
#include <utility>

#include "level/level_file.h"

namespace {

std::optional<Result<std::string>> dropped;

}  // namespace

EMSCRIPTEN_KEEPALIVE size_t tovekin_level_bytes_wanted() {
    return MAX_LEVEL_FILE_BYTES + 1;
}

EMSCRIPTEN_KEEPALIVE void tovekin_drop_level(const char* bytes, size_t size) {
    dropped.reset();
    try {
        dropped = std::string(bytes, size);
    } catch (const std::bad_alloc&) {
        // The failure is kept in the slot, so it reaches whoever takes the file.
        dropped = std::unexpected(Error::OutOfMemory);
    }
}

std::optional<Result<std::string>> take_dropped_level() {
    return std::exchange(dropped, std::nullopt);
}
