#include "shell/edit_and_play.h"

#include <utility>

#include "editor/close_requests.h"
#include "editor/editor_open.h"
#include "shell/main_loop.h"

Result<void> run_edit_and_play(const std::string& path, const Assets& assets,
                               const std::string& server) {
    Result<EditorState> editor = open_editor(path);
    if (!editor) return std::unexpected(editor.error());
    // The editor is the first screen; Tab leaves it for the saved file in play.
    ShellState shell;
    shell.editor = std::move(*editor);
    shell.community_server = server;
    begin_dropping_close_requests();
    return run_main_loop(shell, assets);
}
