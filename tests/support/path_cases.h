#pragma once
// Tables of paths that a file operation must refuse, each with the error it must name.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "files/error.h"

struct PathCase {
    std::string path;
    Error error;
};

// `attempt(path)` fails, with the case's error, for every case.
template <typename Attempt>
void expect_path_errors(std::span<const PathCase> cases, Attempt attempt) {
    for (const PathCase& c : cases) {
        const auto result = attempt(c.path);
        ASSERT_FALSE(result.has_value()) << c.path;
        EXPECT_STREQ(error_name(result.error()), error_name(c.error)) << c.path;
    }
}
