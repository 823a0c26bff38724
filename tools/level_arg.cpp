/*
 * Tries a level argument as a catalogue reference first and otherwise takes it as a file path, so
 * a malformed or out-of-range @N is looked up as a file name.
 */
#include "level_arg.h"

#include <charconv>

#include "level/catalogue.h"
#include "level/level_file.h"

std::optional<size_t> catalogue_index(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '@') return std::nullopt;
    size_t index = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data() + 1, end, index);
    // The number must fill the rest of the argument: "@3x" stops at the x and is refused.
    if (ec != std::errc() || ptr != end || index >= LEVEL_COUNT) return std::nullopt;
    return index;
}

Result<std::string> level_arg_bytes(std::string_view arg) {
    if (auto index = catalogue_index(arg)) return std::string(catalogue_entry(*index));
    return read_level_file(std::string(arg));
}
