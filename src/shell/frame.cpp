#include "shell/frame.h"

#include "devices/pixel_density.h"
#include "devices/window_mode.h"
#include "raylib.h"
#include "render/frame_drawing.h"
#include "shell/community_list.h"
#include "shell/draw_touch_buttons.h"
#include "shell/screens.h"
#include "shell/sound_switch.h"

namespace {

Result<void> screen_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    // The community server's answers come first: a level that has come is played now.
    if (shell.community) follow_community_calls(*shell.community, shell);
    if (shell.game.play) return play_frame(shell, assets, pictures.tiles);
    if (shell.editor) return editing_frame(shell, assets, pictures);
    return level_select_frame(shell, assets);
}

}  // namespace

Result<void> run_frame(ShellState& shell, const Assets& assets, FramePictures& pictures) {
    follow_fullscreen_keys();
    follow_sound_key(IsKeyPressed(SOUND_SWITCH_KEY));
    begin_frame_drawing();
    // The editor's screen has no touch buttons; the level select and the play screen have
    // them on top, as this frame's input left them.
    const bool editing = !shell.game.play && shell.editor;
    const Result<void> frame = screen_frame(shell, assets, pictures);
    if (!editing) {
        const float density = pixels_per_point();
        draw_touch_buttons(shell.devices.touch, assets.font, float(GetScreenWidth()) / density,
                           float(GetScreenHeight()) / density, density);
    }
    end_frame_drawing();
    return frame;
}
