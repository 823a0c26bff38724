#include "shell/edit_and_play.h"

#include <utility>

#include "editor/ops/editor_open.h"
#include "editor/screen/close_requests.h"
#include "shell/community_list.h"
#include "shell/main_loop.h"

Result<void> run_edit_and_play(const ShellOptions& options, const Assets& assets) {
    Result<EditorState> editor = open_editor(*options.level_path);
    if (!editor) return std::unexpected(editor.error());
    // The editor is the first screen; Tab leaves it for the saved file in play.
    ShellState shell;
    shell.editor = std::move(*editor);
    shell.community = community_list_for(options);
    shell.community_server = options.server.value_or("");
    begin_dropping_close_requests();
    return run_main_loop(shell, assets);
}
