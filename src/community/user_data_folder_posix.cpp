#include <cstdlib>
#include <string_view>

#include "community/user_data_folder.h"

Result<std::string> user_data_folder() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && std::string_view(data).starts_with('/')) return std::string(data) + "/tovekin";
    const char* home = std::getenv("HOME");
    if (!home || !std::string_view(home).starts_with('/')) {
        return std::unexpected(Error::FileNotFound);
    }
    return std::string(home) + "/.local/share/tovekin";
}
