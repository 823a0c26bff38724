#pragma once
// How the program ends: status 0, or status 1 after the line "error: {name}" on standard
// error. Shared by the game's entry point and the programs that test it.

#include <array>
#include <new>
#include <string_view>

#include "files/error.h"

// "error: {name}", kept in place: made and shown without allocating, as the failure may be
// that memory ran out.
struct ErrorLine {
    std::array<char, 48> text{};
    size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
};
ErrorLine error_line(Error error);

// Writes the error line for a failed result; the exit status of `result`. Allocates
// nothing, so the line is written even when memory has run out.
int report_exit(const Result<void>& result);

// Runs the program's main routine, taking an allocation that failed anywhere below it
// (std::bad_alloc) for OutOfMemory, and ends as report_exit says.
template <typename Run>
int run_to_exit_status(Run&& run) {
    Result<void> result = std::unexpected(Error::OutOfMemory);
    try {
        result = run();
    } catch (const std::bad_alloc&) {
    }
    return report_exit(result);
}
