#pragma once
// Started with a path: the editor on that file, then the saved file played at once. With a
// community server (a normal_server_url, or empty for none) Ctrl+U publishes there.

#include <string>

#include "files/error.h"
#include "render/assets.h"

Result<void> run_edit_and_play(const std::string& path, const Assets& assets,
                               const std::string& server = {});
