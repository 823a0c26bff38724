/*
 * Writes one catalogue entry's bytes unchanged to standard output, and exits with 1 if the write
 * falls short.
 */
#include <cstdio>

#include "commands.h"
#include "level/catalogue.h"
#include "level_arg.h"

int run_cat(ToolArgs args) {
    if (args.size() != 1 || !catalogue_index(args[0])) {
        return wrong_arguments("cat");
    }
    const std::string_view entry = catalogue_entry(*catalogue_index(args[0]));
    return std::fwrite(entry.data(), 1, entry.size(), stdout) == entry.size() ? 0 : 1;
}
