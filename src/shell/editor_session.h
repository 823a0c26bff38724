#pragma once
// The editor as one of the shell's screens: leaving it with Tab, and playing its level
// here with F5 and coming back.

#include "editor/ops/play_here.h"
#include "files/error.h"
#include "shell/shell_state.h"

// Tab: the editor is gone, and the level its file holds now is put in play as catalogue
// entry 0 (so a won level goes on to entry 1). The file is read back from the disk, so
// unsaved edits are lost, and a new level never saved fails with FileNotFound; any error of
// reading the file or building the play state is returned.
Result<void> leave_editor(ShellState& shell);

// F5: a copy of the level as it stands in the editor is put in play, with its start
// dialogue, over the editor, which keeps everything as it is; nothing is written. Every way
// out of the level (Backspace from the pause, Escape on an overlay, Enter on the victory
// overlay, Enter or Escape in the ending) comes back to the editor; retry still retries.
Result<void> play_here(ShellState& shell, const PlayHereRequest& request);

// After each play frame: once a level played with F5 from its start is won, its recording is
// kept in the editor as the author's own win, with the editor's version of the level.
void keep_own_win(ShellState& shell);

// A level played from the editor is in play.
inline bool playing_here(const ShellState& shell) {
    return shell.editor && shell.game.play;
}
