// The test program is also the prove child of its own tests: prove_in_child starts this
// program again with `prove`, as the service's child is started.

#include <gtest/gtest.h>

#include <string_view>

#include "proving/proof.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "prove") return run_prove_command();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
