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

// Whether any pixel of the box (x, y, w, h) has the colour.
bool colour_in(Image image, int x, int y, int w, int h, Color want) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (colour_is(image, px, py, want)) return true;
    return false;
}

constexpr Color ROUTE = {255, 0, 255, 255};
constexpr Color HEALTH_LOST = {230, 41, 55, 255};
constexpr Color WON = {253, 249, 0, 255};

TEST(MapTool, DrawsTheRouteOfAScript) {
    // The player walks right along row 2 (its middle at y 90), loses a health point on the
    // thorns in column 5 and wins on reaching column 8 and a bit.
    const std::string level = std::string(FIXTURES) + "/thorn_walk.json";
    const fs::path plain = temp_png("no-route"), routed = temp_png("route");
    ASSERT_EQ(run_tool("map " + level + " " + plain.string()), 0);
    ASSERT_EQ(run_tool("map " + level + " " + routed.string() + " --route " + FIXTURES +
                       "/thorn_walk.replay"),
              0);
    Image without = LoadImage(plain.c_str()), with = LoadImage(routed.c_str());
    ASSERT_NE(with.data, nullptr);
    EXPECT_FALSE(colour_in(without, 0, 0, without.width, without.height, ROUTE));
    for (int x : {54, 120, 240})
        EXPECT_TRUE(colour_is(with, x, 90, ROUTE)) << "x " << x;
    EXPECT_FALSE(colour_in(with, 0, 0, with.width, 72, ROUTE));  // nobody jumped
    EXPECT_TRUE(colour_in(with, 144, 72, 36, 36, HEALTH_LOST));  // above the thorns' left
    EXPECT_FALSE(colour_in(with, 0, 0, 130, with.height, HEALTH_LOST));
    EXPECT_TRUE(colour_in(with, 288, 80, 24, 20, WON));
    EXPECT_FALSE(colour_in(with, 0, 0, 270, with.height, WON));
    UnloadImage(without);
    UnloadImage(with);
    fs::remove(plain);
    fs::remove(routed);
}

TEST(MapTool, RefusesWhatItCannotDraw) {
    const fs::path out = temp_png("refused");
    EXPECT_EQ(run_tool("map"), 2);
    EXPECT_EQ(run_tool("map /nonexistent/level.json " + out.string()), 1);
    EXPECT_EQ(run_tool("map @0 /nonexistent/dir/out.png"), 1);
    EXPECT_EQ(run_tool("map @0 " + out.string() + " --route /nonexistent/run.txt"), 2);
    EXPECT_EQ(run_tool("map @0 " + out.string() + " --route"), 2);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
