#include "level/catalogue.h"

#define LEVEL_ENTRY(i)                       \
    extern "C" const char level_entry_##i[]; \
    extern "C" const char level_entry_##i##_end[];

LEVEL_ENTRY(0)
LEVEL_ENTRY(1)
LEVEL_ENTRY(2)
LEVEL_ENTRY(3)
LEVEL_ENTRY(4)
LEVEL_ENTRY(5)
LEVEL_ENTRY(6)
LEVEL_ENTRY(7)
LEVEL_ENTRY(8)
LEVEL_ENTRY(9)
LEVEL_ENTRY(10)

namespace {

#define ENTRY_VIEW(i) \
    std::string_view(level_entry_##i, size_t(level_entry_##i##_end - level_entry_##i))

std::string_view entry(size_t index) {
    switch (index) {
        case 0:
            return ENTRY_VIEW(0);
        case 1:
            return ENTRY_VIEW(1);
        case 2:
            return ENTRY_VIEW(2);
        case 3:
            return ENTRY_VIEW(3);
        case 4:
            return ENTRY_VIEW(4);
        case 5:
            return ENTRY_VIEW(5);
        case 6:
            return ENTRY_VIEW(6);
        case 7:
            return ENTRY_VIEW(7);
        case 8:
            return ENTRY_VIEW(8);
        case 9:
            return ENTRY_VIEW(9);
        case 10:
            return ENTRY_VIEW(10);
    }
    return {};
}

}  // namespace

std::string_view catalogue_entry(size_t index) {
    return entry(index);
}
