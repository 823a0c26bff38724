#pragma once
// Files that hold a secret (an author's token): only their user may read them.
//  - POSIX: the folder is 0700 and the file 0600, whatever the umask; a file or folder of
//    the game's found with looser permissions is tightened.
//  - Windows: the user's profile folders are private to the user already; files there
//    take their folder's permissions.

#include <string>
#include <string_view>

#include "files/error.h"

// Creates the folder, and the folders above it that are missing, private to the user.
Result<void> make_private_folder(const std::string& path);

// Saves the file as save_file does (the old one untouched on failure), private to the user
// from its first byte on.
Result<void> save_private_file(const std::string& path, std::string_view bytes);
