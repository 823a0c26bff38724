#include "level/catalogue.h"

#include <iterator>

// Each document's first byte and the byte past its last, placed by the build, which lists
// the entries' symbols in level_entries.inc.
#define LEVEL_ENTRY(symbol) extern const char symbol[], symbol##_end[];
extern "C" {
#include "level_entries.inc"
}
#undef LEVEL_ENTRY

namespace {

struct EmbeddedDocument {
    const char* begin;
    const char* end;
};

#define LEVEL_ENTRY(symbol) {symbol, symbol##_end},
constexpr EmbeddedDocument ENTRIES[] = {
#include "level_entries.inc"
};
#undef LEVEL_ENTRY
static_assert(std::size(ENTRIES) == LEVEL_COUNT);

}  // namespace

std::string_view catalogue_entry(size_t index) {
    if (index >= LEVEL_COUNT) return {};
    const EmbeddedDocument& document = ENTRIES[index];
    // The length comes from the two addresses, so the bytes need no terminating NUL.
    return {document.begin, size_t(document.end - document.begin)};
}
