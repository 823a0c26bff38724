/*
 * Carries a level from the page to the editor through a single pending slot. tovekin_edit_level
 * copies the request into it, take_level_to_edit empties it, and open_level_to_edit writes or
 * removes the level's file before the editor opens that path.
 */
#include "shell/web/level_to_edit.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

#include "editor/ops/editor_open.h"
#include "files/save_file.h"

namespace {

std::optional<Result<LevelToEdit>> requested;

// The folder of the levels the editor opens in the page's memory.
constexpr const char* EDITED_LEVELS = "/levels";

}  // namespace

EMSCRIPTEN_KEEPALIVE void tovekin_edit_level(const char* name, const char* bytes, size_t size,
                                             int is_new) {
    requested.reset();
    try {
        LevelToEdit level{.name = name};
        // An empty file still gives `bytes` a value, so it is not mistaken for a new level.
        if (!is_new) level.bytes = std::string(bytes, size);
        requested = std::move(level);
    } catch (const std::bad_alloc&) {
        requested = std::unexpected(Error::OutOfMemory);
    }
}

std::optional<Result<LevelToEdit>> take_level_to_edit() {
    // A plain move would leave the optional engaged, and the request would be taken again.
    return std::exchange(requested, std::nullopt);
}

std::string edited_level_path(const std::string& name) {
    // "a/b.json" becomes "/levels/a_b.json"; an empty name, "." and ".." become
    // "/levels/level.json".
    std::string file = name.empty() || name == "." || name == ".." ? "level.json" : name;
    std::replace(file.begin(), file.end(), '/', '_');
    return std::string(EDITED_LEVELS) + "/" + file;
}

Result<EditorState> open_level_to_edit(const LevelToEdit& level) {
    ::mkdir(EDITED_LEVELS, 0777);  // there after the first time
    const std::string path = edited_level_path(level.name);
    if (level.bytes) {
        if (Result<void> put = save_file(path, *level.bytes); !put) {
            return std::unexpected(put.error());
        }
    } else {
        ::unlink(path.c_str());
    }
    return open_editor(path);
}
