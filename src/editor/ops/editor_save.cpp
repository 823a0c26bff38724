/*
 * Builds the whole document in memory and checks its length before the store is called.
 */
#include "editor/ops/editor_save.h"

#include <new>
#include <string>

#include "editor/ops/level_store.h"
#include "level/level_file.h"
#include "level/write_level.h"

// The state is const here, so after a success saved_version stays stale until the caller runs
// mark_saved.
Result<void> save_editor_level(const EditorState& state) try {
    const std::string document = level_document(state.level);
    if (document.size() > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    return store_level_document(state.path, document);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

void note_save(EditorState& state, const Result<void>& saved) {
    state.save_note = saved ? "saved" : error_name(saved.error());
    state.save_note_frames = SAVE_NOTE_FRAMES;
}
