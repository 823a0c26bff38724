#pragma once
// lint's warnings as lines a test can compare: "ROW,COL: reason", or "level: reason".

#include <string>
#include <vector>

#include "author/level_lint.h"

inline std::vector<std::string> described(const std::vector<LintWarning>& warnings) {
    std::vector<std::string> out;
    for (const LintWarning& w : warnings) {
        const std::string cell =
            w.cell ? std::to_string(w.cell->row) + "," + std::to_string(w.cell->col) : "level";
        out.push_back(cell + ": " + w.reason);
    }
    return out;
}
