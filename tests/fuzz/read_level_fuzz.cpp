// The level reader on arbitrary bytes: it must never crash, must say where it stopped
// within the text, and every document it accepts must survive writing and reading again
// unchanged.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/read_level.h"
#include "level/write_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t offset = SIZE_MAX;
    const Result<ParsedLevel> level = read_level(bytes, &offset);
    if (!level) {
        if (offset > size) std::abort();
        return 0;
    }
    const std::string written = level_document(*level);
    const Result<ParsedLevel> again = read_level(written);
    if (!again || !(*again == *level)) std::abort();
    if (level_document(*again) != written) std::abort();
    return 0;
}
