#include "shell/frame.h"

#include "devices/window_mode.h"
#include "raylib.h"
#include "shell/draw_touch_buttons.h"
#include "shell/screens.h"

Result<void> run_frame(ShellState& shell, const Assets& assets, TileLayer& tiles) {
    follow_fullscreen_keys();
    BeginDrawing();
    const Result<void> frame =
        shell.play ? play_frame(shell, assets, tiles) : level_select_frame(shell, assets);
    // Over either screen, as the input of this frame left them.
    draw_touch_buttons(touch_panel(), assets.font, float(GetScreenWidth()),
                       float(GetScreenHeight()));
    EndDrawing();
    return frame;
}
