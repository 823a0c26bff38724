#pragma once
// The game's main routine: window, audio and assets, then the game mode or, with a path
// as argument 1, the edit-and-play mode.

#include "files/error.h"

Result<void> run_game(int argc, char** argv);
