#pragma once
// Reading a level file's bytes whole, within MAX_LEVEL_FILE_BYTES, from whatever reads the
// system's file: the same on every system.

#include <cstddef>
#include <string>

#include "files/error.h"
#include "level/level_file.h"

// The bytes `read_some(into, room)` gives until it gives none: each call puts up to `room`
// bytes at `into` and returns how many. FileTooBig past MAX_LEVEL_FILE_BYTES. Throws
// std::bad_alloc.
template <typename ReadSome>
Result<std::string> read_capped(ReadSome read_some) {
    // Read up to one byte past the limit: a file that still has more is too big, whatever
    // its size claims (pipes and special files report none).
    std::string bytes;
    bytes.resize(MAX_LEVEL_FILE_BYTES + 1);
    size_t filled = 0;
    while (filled < bytes.size()) {
        const Result<size_t> n = read_some(bytes.data() + filled, bytes.size() - filled);
        if (!n) return std::unexpected(n.error());
        if (*n == 0) break;
        filled += *n;
    }
    if (filled > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    bytes.resize(filled);
    bytes.shrink_to_fit();
    return bytes;
}
