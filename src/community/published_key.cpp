/*
 * Makes the key from the path with its links resolved, or failing that from the plain absolute
 * path, or at last from the path as given.
 */
#include "community/published_key.h"

#include <filesystem>
#include <system_error>

std::string published_file_key(std::string_view path_utf8) {
    const std::filesystem::path path(std::u8string(path_utf8.begin(), path_utf8.end()));
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(path, ec);
    if (ec) absolute = std::filesystem::absolute(path, ec);
    const std::u8string text = (ec ? path : absolute).u8string();
    return std::string(text.begin(), text.end());
}
