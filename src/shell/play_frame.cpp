/*
 * Runs one frame of a level in play: it draws the state first, then samples input, updates, and
 * plays the sounds the update asked for. What a key changes therefore shows one frame later. The
 * caller must have a level in play, since the state is dereferenced unchecked.
 */
#include <algorithm>

#include "game/play_flow.h"
#include "render/canvas.h"
#include "render/draw_dialogue.h"
#include "render/draw_hud.h"
#include "render/draw_world.h"
#include "shell/community_list.h"
#include "shell/draw_overlays.h"
#include "shell/editor_session.h"
#include "shell/sample_play_input.h"
#include "shell/screens.h"

namespace {

// The level as the previous frame's update left it.
void draw_play_screen(const PlayState& play, const PlayFlow& flow, bool from_editor,
                      const Assets& assets, TileLayer& tiles, float w, float h) {
    ClearBackground(BLACK);

    const Camera2D world = world_camera(play, w, h);
    BeginMode2D(world);
    draw_world(play, assets, tiles);
    EndMode2D();

    BeginMode2D(hud_camera(w, h));
    draw_hud(play, assets);
    // Drawn under the HUD camera, yet given the world camera's target as well.
    if (!play.dialogue.lines.empty()) draw_dialogue(play, world.target, assets);
    draw_overlays(play, flow, assets, from_editor);
    EndMode2D();

    // Outside both cameras, in window pixels, and last so that it lies over the scene.
    draw_letterbox(w, h);
}

}  // namespace

Result<void> play_frame(ShellState& shell, const Assets& assets, TileLayer& tiles) {
    const float w = float(GetScreenWidth()), h = float(GetScreenHeight());
    draw_play_screen(*shell.game.play, shell.game.flow, shell.editor.has_value(), assets, tiles, w,
                     h);
    if (shell.community && shell.community->playing) {
        draw_community_line(*shell.community, assets, w, h);
    }

    FrameSounds sounds;
    // Taken before the update, so input is read for the screen just drawn, not the one the update
    // leads to.
    const bool menu = shows_menu(shell.game);
    const InputFrame input =
        sample_play_input(shell.devices, menu ? PadContext::menu : PadContext::playing,
                          menu ? TouchTaps::enter : TouchTaps::ignored, touch_extras(shell.game));
    const Result<void> updated = update_play_frame(shell.game, input, sounds);
    if (shell.community) after_community_play_frame(*shell.community, shell);
    // Has to follow the update, so that a win is picked up in the frame that made it.
    keep_own_win(shell);
    // The update only raises flags, so each sound starts at most once a frame, and before any
    // error is returned.
    if (sounds.jump) PlaySound(assets.jump_sound);
    if (sounds.talk) PlaySound(assets.talk_sound);
    return updated;
}
