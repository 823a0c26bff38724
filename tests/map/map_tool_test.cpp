// The level map: a picture of the level's full size, drawn the right way up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "raylib.h"

namespace {

namespace fs = std::filesystem;

int run_tool(const std::string& args) {
    const int status = std::system((std::string(TOOL) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path temp_png(const char* name) {
    return fs::temp_directory_path() / (std::string("tovekin-map-") + name + ".png");
}

bool colour_is(Image image, int x, int y, Color want) {
    const Color got = GetImageColor(image, x, y);
    return got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255;
}

TEST(MapTool, DrawsTheWholeLevelTheRightWayUp) {
    const fs::path out = temp_png("two-rows");
    ASSERT_EQ(run_tool(std::string("map ") + FIXTURES + "/two_rows.json " + out.string()), 0);
    Image image = LoadImage(out.c_str());
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.width, 3 * 36);
    EXPECT_EQ(image.height, 2 * 36);
    // Row 0: sky, grass, the finish cell; row 1: wood, the player, rock.
    EXPECT_TRUE(colour_is(image, 2, 2, {0, 121, 241, 255}));          // sky, top left
    EXPECT_TRUE(colour_is(image, 2, 36 + 2, {234, 202, 121, 255}));   // wood, bottom left
    EXPECT_TRUE(colour_is(image, 72 + 18, 18, {127, 106, 79, 255}));  // finish, brown
    UnloadImage(image);
    fs::remove(out);
}

TEST(MapTool, DrawsTheWidestBuiltInLevelWhole) {
    const fs::path out = temp_png("widest");
    ASSERT_EQ(run_tool("map @1 " + out.string()), 0);
    Image image = LoadImage(out.c_str());
    EXPECT_EQ(image.width, 111 * 36);
    EXPECT_EQ(image.height, 31 * 36);
    UnloadImage(image);
    fs::remove(out);
}

TEST(MapTool, RefusesWhatItCannotDraw) {
    const fs::path out = temp_png("refused");
    EXPECT_EQ(run_tool("map"), 2);
    EXPECT_EQ(run_tool("map /nonexistent/level.json " + out.string()), 1);
    EXPECT_EQ(run_tool("map @0 /nonexistent/dir/out.png"), 1);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
