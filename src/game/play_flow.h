#pragma once
// The play frame's logic apart from drawing: level end, pause and quit, the dialogue,
// the simulation step, the ending and the pending action. Headless: the window, the tests
// and the replay runner all run the same code.

#include <cstddef>
#include <string_view>

#include "devices/touch_mapping.h"
#include "files/error.h"
#include "game/game_state.h"
#include "sim/input.h"

// Reads catalogue entry `index` and builds its play state into `game`; `level_index`
// becomes `index`. A document that cannot be read leaves the game as it was.
Result<void> start_level(GameState& game, size_t index);

// Puts an already read level in play as if it were catalogue entry `index` (a level
// played from a file counts as entry 0), with its start dialogue.
Result<void> play_level(GameState& game, ParsedLevel level, size_t index);

// Puts the bytes of a level file in play as a level read from that file is played: the
// same size limit (FileTooBig) and reader, then play_level as entry 0. A file that cannot
// be read leaves the game state as it was, so the game goes on.
Result<void> play_level_file_bytes(GameState& game, std::string_view bytes);

// The level select, a dialogue, the pause or an overlay is on screen: what is pressed
// answers the screen instead of steering the player.
bool shows_menu(const GameState& game);

// The touch buttons the play screen offers beyond the six: "back" on the pause, Up and Down
// while a level of the kitty runs, none where they would do nothing.
TouchExtras touch_extras(const GameState& game);

// Everything a play frame does after drawing, with the input sampled in this frame (or, while
// the play is recorded, the input as recorded: see play_recording.h). Sounds to start are
// added to `sounds`.
Result<void> update_play_frame(GameState& game, const InputFrame& sampled, FrameSounds& sounds);
