// Writes every odd level into a folder as NAME.json, for the tests that run the real
// program on them.
//   make_odd_levels DIR

#include <cstdio>
#include <fstream>
#include <string>

#include "odd_levels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_odd_levels DIR\n", stderr);
        return 2;
    }
    for (const OddLevel& odd : odd_levels()) {
        std::ofstream file(std::string(argv[1]) + "/" + odd.name + ".json", std::ios::binary);
        file.write(odd.document.data(), std::streamsize(odd.document.size()));
        if (!file) return 1;
    }
    return 0;
}
