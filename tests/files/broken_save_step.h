#pragma once
// What both platforms' save tests share: the paths no system saves at, and the check that
// with one step of a save broken, the save fails with that step's error and leaves the
// previous file whole, with nothing beside it.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "files/file_ops.h"
#include "level/write_level.h"
#include "level_text.h"
#include "path_cases.h"
#include "scratch_dir.h"

// In `dir`, which holds a file "file" and a folder "folder", with the error each gives.
inline std::vector<PathCase> paths_no_system_saves_at(const ScratchDir& dir) {
    return {
        {"", Error::FileNotFound},
        {dir / "missing/level.json", Error::FileNotFound},
        {dir / "folder", Error::IsDir},
        {dir / "folder/", Error::IsDir},
        {dir / "new/", Error::IsDir},
        {dir / "file/level.json", Error::NotDir},
        {dir / std::string(300, 'n'), Error::NameTooLong},
        {dir / std::string("nul\0byte", 8), Error::BadPathName},
    };
}

struct BrokenSaveStep {
    std::string step;
    std::function<void(FileOps&)> break_it;  // makes that step of the platform's calls fail
    Error error;                             // what the save must then report
};

inline void expect_each_broken_step_keeps_the_old_file(std::span<const BrokenSaveStep> cases) {
    const Level level = minimal_level();
    const std::string previous = "{\"previous\":\"level, kept byte for byte\"}\n";
    for (const BrokenSaveStep& c : cases) {
        ScratchDir dir;
        write_bytes(dir / "level.json", previous);
        FileOps ops = system_file_ops();
        c.break_it(ops);
        const Result<void> saved = write_level(dir / "level.json", level, ops);
        ASSERT_FALSE(saved.has_value()) << c.step;
        EXPECT_STREQ(error_name(saved.error()), error_name(c.error)) << c.step;
        EXPECT_EQ(read_bytes(dir / "level.json"), previous) << c.step;
        EXPECT_EQ(dir.names(), std::set<std::string>{"level.json"}) << c.step;
    }
}
