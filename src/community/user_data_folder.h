#pragma once
// The folder where the game keeps what belongs to its user: $XDG_DATA_HOME/tovekin (or
// ~/.local/share/tovekin) on Linux, %APPDATA%\tovekin on Windows. UTF-8, and not created
// here.

#include <string>

#include "files/error.h"

// FileNotFound when the environment names no home (no HOME, no APPDATA).
Result<std::string> user_data_folder();
