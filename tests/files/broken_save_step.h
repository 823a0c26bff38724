#pragma once
// The check both platforms' save tests share: with one step of a save broken, the save
// fails with that step's error and leaves the previous file whole, with nothing beside it.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>

#include "files/file_ops.h"
#include "level/write_level.h"
#include "level_text.h"
#include "scratch_dir.h"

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
