#pragma once
// Whether the player just left the game: the window lost the input focus, or in the
// browser the page was hidden or lost the focus. A level in play then pauses.

// True in the one frame that follows the loss; read once a frame.
bool focus_lost_this_frame();
