// Reading a level file: permissions, which bind only on POSIX systems.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "level/level_file.h"
#include "level_text.h"
#include "scratch_dir.h"

namespace {

TEST(LevelFile, RefusesAFileItMayNotRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ScratchDir dir;
    write_bytes(dir / "secret.json", minimal_document());
    ::chmod((dir / "secret.json").c_str(), 0200);
    EXPECT_EQ(read_level_file(dir / "secret.json"), std::unexpected(Error::AccessDenied));
}

}  // namespace
