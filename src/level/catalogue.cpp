/*
 * Hands out built-in documents as views straight into the program's own data. Nothing is copied or
 * freed, so a view stays valid as long as the program runs.
 */
#include "level/catalogue.h"

// Each document's first byte and the byte past its last, placed by the build.
extern "C" {
// Declared as arrays so that each name is itself an address; the end symbol only marks a position
// and is not read.
extern const char level_entry_0[], level_entry_0_end[];
extern const char level_entry_1[], level_entry_1_end[];
extern const char level_entry_2[], level_entry_2_end[];
extern const char level_entry_3[], level_entry_3_end[];
extern const char level_entry_4[], level_entry_4_end[];
extern const char level_entry_5[], level_entry_5_end[];
extern const char level_entry_6[], level_entry_6_end[];
extern const char level_entry_7[], level_entry_7_end[];
extern const char level_entry_8[], level_entry_8_end[];
extern const char level_entry_9[], level_entry_9_end[];
extern const char level_entry_10[], level_entry_10_end[];
}

namespace {

struct EmbeddedDocument {
    const char* begin;
    const char* end;
};

// A row's position is its index. Raising LEVEL_COUNT without adding a row still compiles and
// leaves a null pair, which reads as an empty document.
constexpr EmbeddedDocument ENTRIES[LEVEL_COUNT] = {
    {level_entry_0, level_entry_0_end},   {level_entry_1, level_entry_1_end},
    {level_entry_2, level_entry_2_end},   {level_entry_3, level_entry_3_end},
    {level_entry_4, level_entry_4_end},   {level_entry_5, level_entry_5_end},
    {level_entry_6, level_entry_6_end},   {level_entry_7, level_entry_7_end},
    {level_entry_8, level_entry_8_end},   {level_entry_9, level_entry_9_end},
    {level_entry_10, level_entry_10_end},
};

}  // namespace

std::string_view catalogue_entry(size_t index) {
    if (index >= LEVEL_COUNT) return {};
    const EmbeddedDocument& document = ENTRIES[index];
    // The length comes from the two addresses, so the bytes need no terminating NUL.
    return {document.begin, size_t(document.end - document.begin)};
}
