#pragma once
// The three screens of the frame loop. Each runs between BeginDrawing and EndDrawing.

#include "files/error.h"
#include "render/assets.h"
#include "render/tile_layer.h"
#include "shell/frame_pictures.h"
#include "shell/select_input.h"
#include "shell/shell_state.h"

// The level select screen, shown while no level is in play. May start a level.
Result<void> level_select_frame(ShellState& shell, const Assets& assets);

// The level select's community list (with --server), shown instead of the boxes: updated
// with this frame's input (the arrows, Enter and the mouse as on the boxes, the search,
// the sort and the filter; the level chosen is fetched), then drawn.
void community_list_frame(CommunityList& list, const Assets& assets, const SelectInput& input);

// The community list's last line, drawn over the play screen while its level is in play.
void draw_community_line(const CommunityList& list, const Assets& assets, float w, float h);

// The play screen: draw, then update with the input sampled from the devices. `tiles` keeps
// the tile pictures around the view from frame to frame.
Result<void> play_frame(ShellState& shell, const Assets& assets, TileLayer& tiles);

// The editor's screen, while no level is in play and the editor runs: one editor frame with
// the input sampled from the devices. When Tab leaves the editor, the saved file is put in
// play and its first play frame runs in this frame.
Result<void> editing_frame(ShellState& shell, const Assets& assets, FramePictures& pictures);
