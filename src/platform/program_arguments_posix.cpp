/*
 * Copies the `argc` strings of `argv` into owned strings, without checking their encoding.
 */
#include "platform/program_arguments.h"

Result<std::vector<std::string>> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
