#pragma once
// The editor as one of the shell's screens: leaving it with Tab.

#include "files/error.h"
#include "shell/shell_state.h"

// Tab: the editor is gone, and the level its file holds now is put in play as catalogue
// entry 0 (so a won level goes on to entry 1). The file is read back from the disk, so
// unsaved edits are lost, and a new level never saved fails with FileNotFound; any error of
// reading the file or building the play state is returned.
Result<void> leave_editor(ShellState& shell);
