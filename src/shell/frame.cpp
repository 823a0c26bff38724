#include "shell/frame.h"

#include "devices/window_mode.h"
#include "raylib.h"
#include "shell/screens.h"

namespace {

Result<void> screen_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    if (shell.play) return play_frame(shell, assets, pictures.tiles);
    if (shell.editor) return editing_frame(shell, assets, pictures);
    return level_select_frame(shell, assets);
}

}  // namespace

Result<void> run_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    follow_fullscreen_keys();
    BeginDrawing();
    const Result<void> frame = screen_frame(shell, assets, pictures);
    EndDrawing();
    return frame;
}
