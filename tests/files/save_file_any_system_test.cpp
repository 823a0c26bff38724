// Saving as every system does it: what the platforms' own tests do not say again.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/save_file.h"
#include "scratch_dir.h"

TEST(SaveFile, ReplacesALongerFileWholly) {
    ScratchDir dir;
    write_bytes(dir / "level.json", std::string(100000, 'x'));
    ASSERT_TRUE(save_file(dir / "level.json", "{}").has_value());
    EXPECT_EQ(read_bytes(dir / "level.json"), "{}");
    EXPECT_EQ(dir.names(), std::set<std::string>{"level.json"});
}
