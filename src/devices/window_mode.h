#pragma once
// The window's fullscreen switch, for the game and the editor alike.

// Switches between the window and borderless fullscreen when F11 or Alt+Enter went down
// in this frame. Called once a frame, before drawing. In the browser the page switches
// (the browser's fullscreen may be asked for only from its own key and click handlers).
void follow_fullscreen_keys();

// Alt is down: Enter in this frame is the fullscreen chord, not the game's or the editor's.
bool alt_held();
