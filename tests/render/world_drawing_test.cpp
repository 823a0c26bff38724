// The world as the world camera shows it: tiles, finish cells, enemies, the player,
// carrots, beams and shots, read back pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "frame_capture.h"
#include "maths/trig.h"
#include "render/canvas.h"
#include "render/draw_world.h"

namespace {

constexpr Color SKY = {0, 121, 241, 255};
// Differs from SKY, so a cell drawn as air can be told from a place where nothing was drawn.
constexpr Color BACKDROP = {10, 200, 30, 255};  // a clear colour no picture uses

// World (0, 0) on the picture's top-left pixel, one world pixel per picture pixel.
Camera2D origin_camera() {
    // The braces zero the offset, target and rotation. Zoom has to be set by hand, since a zoom of
    // 0 would shrink the whole world to a point.
    Camera2D camera{};
    camera.zoom = 1;
    return camera;
}

Frame draw_scene(const std::function<void()>& draw) {
    return draw_off_screen(864, 864, origin_camera(), draw, BACKDROP);
}

// The sprite `texture` drawn with its top-left corner at (x, y) over `below`, mirrored or
// not: every pixel of its area is compared.
testing::AssertionResult sprite_at(const Frame& frame, const Texture2D& texture, int x, int y,
                                   bool mirrored, Color tint, Color below) {
    for (int v = 0; v < texture.height; v++) {
        for (int u = 0; u < texture.width; u++) {
            // Mirroring reads the columns backwards: in a sprite 36 wide, screen column 0 shows
            // source column 35.
            const int source_u = mirrored ? texture.width - 1 - u : u;
            // The tint is applied to the texel before blending, so a tint with a low alpha lets
            // `below` show through.
            const Color expected = blend_over(below, modulate(texel(texture, source_u, v), tint));
            auto result = pixel_is(frame, x + u, y + v, expected);
            // Stops at the first wrong pixel and names its place in the sprite, which spares a
            // message for each of the others.
            if (!result) return result << " (sprite pixel " << u << ", " << v << ")";
        }
    }
    return testing::AssertionSuccess();
}

TileKind mixed_kind(size_t r, size_t c) {
    // A fixed pattern needs no stored level: the expected kind of a cell can be worked out again
    // from its row and column. The remainder keeps the number within the enum.
    return TileKind((r * 7 + c * 3) % TILE_KIND_COUNT);
}

TEST(Tiles, EachRowIsDrawnToItsOwnLengthAndAirIsSky) {
    // The rows are 4, 2 and 3 cells long on purpose, so a drawing loop that took one row's length
    // for all would show.
    const std::vector<TileRow> grid = {
        {TileKind::air, TileKind::grass, TileKind::dirt, TileKind::rock},
        {TileKind::wood, TileKind::air},
        {TileKind::tree, TileKind::rock_spike_top, TileKind::usagi},
    };
    PlayState play;
    play.tiles = grid;
    // Puts the player outside the picture, where its sprite cannot cover a probed cell.
    play.player_pos = {-100, -100};
    const Assets& assets = test_assets();
    const Frame frame = draw_scene([&] { draw_world(play, assets, test_tile_layer()); });

    for (size_t r = 0; r < grid.size(); r++) {
        // Runs to the longest row's length, so the places missing from shorter rows are checked
        // too and must still show the backdrop.
        for (size_t c = 0; c < 4; c++) {
            SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
            // Each cell is probed at texel (20, 9), away from its edges and off its centre.
            const int x = int(c) * 36 + 20, y = int(r) * 36 + 9;
            if (c < grid[r].size()) {
                const Texture2D& tile = test_tile_textures()[size_t(grid[r][c])];
                EXPECT_TRUE(pixel_is(frame, x, y, texel(tile, 20, 9)));
            } else {
                EXPECT_TRUE(pixel_is(frame, x, y, BACKDROP));
            }
        }
    }
    // Cell (0, 0) is air. The loop compares it with its own texture, and this line pins that to
    // the sky colour.
    EXPECT_TRUE(pixel_is(frame, 18, 18, SKY));
}

struct ViewCase {
    const char* name;
    // The size of the render target in pixels, which may differ from the 864 by 864 canvas.
    int w, h;
    Vector2 target;
    float zoom;
};

// Only the cells in view are drawn; the picture must be the same as drawing them all,
// up to the edges of the render target (which may be wider than the canvas). One tile
// layer draws every view in turn, as in the game: views that scroll across its slots,
// views that need it bigger, a view too big for it (drawn tile by tile), and then the same
// views of another level, whose cells differ from what the layer already holds.
TEST(Tiles, ABigLevelShowsEveryCellInViewUpToTheEdges) {
    const Assets& assets = test_assets();
    // At 36 pixels a cell the level is 5760 wide and 1116 high, larger than the canvas both ways,
    // so views have room to scroll.
    constexpr size_t ROWS = 31, COLS = 160;
    const ViewCase cases[] = {
        {"left end", 864, 864, {432, 432}, 1},
        {"middle, off the cell grid", 864, 864, {2005, 613}, 1},
        {"a little further on", 864, 864, {2150, 590}, 1},
        {"right end", 864, 864, {COLS * 36 - 432, 684}, 1},
        {"wide window, strips beside the canvas", 1728, 864, {1500, 500}, 1},
        {"zoomed in", 864, 864, {1301, 407}, 2},
        {"zoomed far out, too big for the layer", 864, 864, {2000, 558}, 0.2f},
        {"back to the left end", 864, 864, {432, 432}, 1},
    };
    // The second round shifts the pattern by one row. Every view then finds a layer filled by the
    // first level, and cells kept by mistake would show as mismatches.
    for (const size_t level : {0, 1}) {
        PlayState play;
        std::vector<TileRow> grid(ROWS, TileRow(COLS));
        for (size_t r = 0; r < grid.size(); r++) {
            for (size_t c = 0; c < grid[r].size(); c++)
                grid[r][c] = mixed_kind(r + level, c);
        }
        play.tiles = grid;
        play.player_pos = {-1000, -1000};
        for (const ViewCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << c.name);
            Camera2D camera{};
            // The offset is half the target's size, so the world point `target` lands in the
            // middle of the picture.
            camera.offset = {c.w / 2.f, c.h / 2.f};
            camera.target = c.target;
            camera.zoom = c.zoom;
            const Frame frame = draw_off_screen(
                c.w, c.h, camera, [&] { draw_world(play, assets, test_tile_layer()); });
            int mismatches = 0;
            auto check = [&](int px, int py) {
                // Undoes the camera to find the world point under a pixel's centre. In the left
                // end view, pixel 0 gives 0.5 - 432 + 432 = 0.5, which is column 0, texel 0.
                const float wx = (px + 0.5f - camera.offset.x) / c.zoom + camera.target.x;
                const float wy = (py + 0.5f - camera.offset.y) / c.zoom + camera.target.y;
                // Pixels outside the level have no cell to compare with. At zoom 0.2 the view
                // spans 4320 world pixels, so it reaches past the level's top, bottom and left
                // edges.
                if (wx < 0 || wy < 0 || wx >= COLS * 36 || wy >= ROWS * 36) return;
                const size_t col = size_t(wx) / 36, row = size_t(wy) / 36;
                const Color expected =
                    texel(test_tile_textures()[size_t(grid[row][col])], int(wx) % 36, int(wy) % 36);
                // Every mismatch is counted, but only the first three are reported in full, since
                // one shifted view could fail at hundreds of points.
                if (!same_rgb(frame.at(px, py), expected) && ++mismatches <= 3) {
                    ADD_FAILURE() << pixel_is(frame, px, py, expected).message();
                }
            };
            // The outermost rows and columns are probed closely because a range of visible cells
            // that is one short leaves its gap there.
            for (int i = 0; i < c.w; i += 7) {
                check(i, 0);
                check(i, c.h - 1);
            }
            for (int j = 0; j < c.h; j += 7) {
                check(0, j);
                check(c.w - 1, j);
            }
            // At zoom 1 the steps of 41 and 37 are no multiples of the 36 pixel cell, so the
            // probes drift through different texels and do not hit the same spot in every tile.
            for (int j = 3; j < c.h; j += 41) {
                for (int i = 5; i < c.w; i += 37)
                    check(i, j);
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// Before the pictures are loaded the atlas is empty: nothing to copy, so nothing is drawn,
// and once it is there the same layer draws the tiles.
TEST(Tiles, ALayerWithoutAnAtlasDrawsNothingThenCatchesUp) {
    PlayState play;
    const std::vector<TileRow> grid(3, TileRow(4, TileKind::rock));
    play.tiles = grid;
    play.player_pos = {-100, -100};
    // A copy, so clearing the atlas below leaves the shared test assets as they were.
    Assets unloaded = test_assets();
    unloaded.tile_atlas = {};
    // A layer of its own, not the shared one, which may already hold tiles from earlier tests.
    TileLayer layer;
    const Frame before = draw_scene([&] { draw_world(play, unloaded, layer); });
    // Pixel (40, 40) is in cell (1, 1) at texel (4, 4). The backdrop here means that not even the
    // sky was drawn.
    EXPECT_TRUE(pixel_is(before, 40, 40, BACKDROP));
    const Frame after = draw_scene([&] { draw_world(play, test_assets(), layer); });
    const Texture2D& rock = test_tile_textures()[size_t(TileKind::rock)];
    EXPECT_TRUE(pixel_is(after, 40, 40, texel(rock, 4, 4)));
    // This layer belongs to the test, so the test has to release it after the last draw.
    unload_tile_layer(layer);
}

TEST(World, FinishCellsAreBrownAndCarrotsLieOverThePlayer) {
    const std::vector<TileRow> grid(4, TileRow(6, TileKind::air));
    // Positions are row first, then column: these two cells lie one above the other in column 4.
    const std::vector<GridPos> finish = {{1, 4}, {2, 4}};
    PlayState play;
    play.tiles = grid;
    play.finish = finish;
    // This is the corner of row 2, column 1, the same cell as the carrot, so the two pictures
    // overlap fully.
    play.player_pos = {36, 72};
    play.carrots = {{2, 1}};
    const Assets& assets = test_assets();
    const Frame frame = draw_scene([&] { draw_world(play, assets, test_tile_layer()); });

    const Color brown = {127, 106, 79, 255};
    // The top-left of the upper cell and the bottom-right of the lower one are probed, then the
    // pixel just left of the lower cell, to show that the colour fills its cells and stops at the
    // edge.
    EXPECT_TRUE(pixel_is(frame, 4 * 36 + 1, 36 + 1, brown));
    EXPECT_TRUE(pixel_is(frame, 4 * 36 + 35, 2 * 36 + 35, brown));
    EXPECT_TRUE(pixel_is(frame, 3 * 36 + 35, 2 * 36 + 35, SKY));

    for (int v = 0; v < 36; v += 5) {
        for (int u = 0; u < 36; u += 5) {
            // The expected colour is built in drawing order: sky, then player, then carrot. The
            // other order would give a different colour wherever both pictures have ink.
            const Color player = blend_over(SKY, texel(assets.nibly_sprite, u, v));
            const Color expected = blend_over(player, texel(assets.carrot_sprite, u, v));
            EXPECT_TRUE(pixel_is(frame, 36 + u, 72 + v, expected));
        }
    }
}

// Assets whose walking enemies and player pictures show every pixel differently, so
// mirroring is visible.
Assets asymmetric_assets() {
    // Only the handles in this copy are replaced, so other tests keep the ordinary pictures.
    Assets assets = test_assets();
    assets.crawler_sprite = make_unique_pixel_texture(36, 36, 10);
    assets.armored_jumper_sprite = make_unique_pixel_texture(36, 36, 20);
    assets.flyer_sprite = make_unique_pixel_texture(56, 36, 30);
    assets.armored_flyer_sprite = make_unique_pixel_texture(56, 36, 40);
    assets.nibly_sprite = make_unique_pixel_texture(36, 36, 50);
    assets.kitty_sprite = make_unique_pixel_texture(36, 36, 60);
    assets.kitty_claw_sprite = make_unique_pixel_texture(36, 36, 70);
    assets.turret_gun_sprite = make_unique_pixel_texture(36, 36, 80);
    assets.rocket_sprite = make_unique_pixel_texture(15, 11, 90);
    assets.bullet_sprite = make_unique_pixel_texture(9, 9, 100);
    return assets;
}

struct FacingCase {
    EnemyKind kind;
    float speed;
    // The pictures face right as stored, so mirrored means facing left.
    bool mirrored;
};

TEST(Enemies, FaceTheWayTheyWalkAndLeftWhenStill) {
    // Static inside the test, so the textures are made once, when the test first runs. At program
    // start there would be no window yet, and raylib needs one to create a texture.
    static const Assets assets = asymmetric_assets();
    const FacingCase cases[] = {
        {EnemyKind::crawler, -2, true},       {EnemyKind::crawler, 0, true},
        {EnemyKind::crawler, 2, false},       {EnemyKind::armored_jumper, 0.5f, false},
        {EnemyKind::flyer, -1, true},         {EnemyKind::aggressive_flyer, 3, false},
        {EnemyKind::armored_flyer, -3, true},
    };
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << enemy_keyword(c.kind) << " speed " << c.speed);
        // Row 1, column 2 puts the sprite's corner at (72, 36). A spawn delay of 0 keeps the fade
        // out of this test.
        Enemy enemy = make_enemy(c.kind, {1, 2}, 0);
        enemy.speed = c.speed;
        const Frame frame = draw_scene([&] { draw_enemy(enemy, assets); });
        // An aggressive flyer has no picture of its own here and falls through to the plain
        // flyer's.
        const Texture2D& sprite = c.kind == EnemyKind::crawler ? assets.crawler_sprite
                                  : c.kind == EnemyKind::armored_jumper
                                      ? assets.armored_jumper_sprite
                                  : c.kind == EnemyKind::armored_flyer ? assets.armored_flyer_sprite
                                                                       : assets.flyer_sprite;
        EXPECT_TRUE(sprite_at(frame, sprite, 72, 36, c.mirrored, WHITE, BACKDROP));
    }
}

TEST(Enemies, ATimedSpawnFadesInOverItsFrozenFrames) {
    const Assets& assets = test_assets();
    const struct {
        uint32_t spawn_delay;
        unsigned char alpha;
    } cases[] = {{60, 0}, {30, 127}, {1, 250}, {0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "spawn_delay " << c.spawn_delay);
        Enemy enemy = make_enemy(EnemyKind::jumper, {2, 2}, c.spawn_delay);
        // A speed to the right keeps the picture unmirrored, so only the alpha is under test.
        enemy.speed = 1;
        const Frame frame = draw_scene([&] { draw_enemy(enemy, assets); });
        EXPECT_TRUE(sprite_at(frame, assets.jumper_sprite, 72, 72, false, {255, 255, 255, c.alpha},
                              BACKDROP));
    }
}

TEST(Turret, TheGunReddensAsTheNextShotNearsAndTurnsAboutTheCentre) {
    const Assets& assets = test_assets();
    const struct {
        uint32_t cooldown;
        unsigned char k;
    } tints[] = {{120, 255}, {60, 127}, {0, 0}};
    for (const auto& c : tints) {
        SCOPED_TRACE(testing::Message() << "cooldown " << c.cooldown);
        Enemy turret = make_enemy(EnemyKind::turret, {2, 3}, 0);
        // The second value is the gun's angle; at 0 its texels stay in place and can be compared
        // one for one.
        turret.state.turret = {c.cooldown, 0};
        const Frame frame = draw_scene([&] { draw_enemy(turret, assets); });
        for (int v = 0; v < 36; v += 5) {
            for (int u = 0; u < 36; u += 5) {
                // Only the gun is tinted. The base keeps its own colours below it, so a tint
                // spilling onto the base would fail.
                const Color base = texel(assets.turret_base_sprite, u, v);
                const Color gun =
                    modulate(texel(assets.turret_gun_sprite, u, v), {255, c.k, c.k, 255});
                EXPECT_TRUE(pixel_is(frame, 108 + u, 72 + v, blend_over(base, gun)));
            }
        }
    }

    // Aimed straight down: a gun pixel at (u, v) from the centre lands at (-v, u).
    static const Assets turned = asymmetric_assets();
    Enemy turret = make_enemy(EnemyKind::turret, {2, 3}, 0);
    // The full cooldown of 120 leaves the gun untinted, so turned pixels can be compared with the
    // raw texels.
    turret.state.turret = {120, std::numbers::pi_v<float> / 2};
    const Frame frame = draw_scene([&] { draw_enemy(turret, turned); });
    // The outer two pixels are left out, because the edge of a turned sprite may round either way.
    for (int v = 2; v < 34; v += 3) {
        for (int u = 2; u < 34; u += 3) {
            // Offsets run from the gun's centre to the texel's centre. Texel (2, 2) has -15.5 both
            // ways and lands at floor(126 + 15.5) = 141 and floor(90 - 15.5) = 74: the top-left
            // goes to the top-right, a quarter turn clockwise with y pointing down.
            const float du = u + 0.5f - 18, dv = v + 0.5f - 18;
            const int x = int(std::floor(108 + 18 - dv)), y = int(std::floor(72 + 18 + du));
            EXPECT_TRUE(pixel_is(frame, x, y, texel(turned.turret_gun_sprite, u, v)))
                << "gun pixel " << u << ", " << v;
        }
    }
}

Enemy boss_with(uint32_t hp, uint8_t next_shot, uint8_t next_beam, uint32_t stun,
                uint32_t spawn_delay) {
    // Row 0, column 1 puts the body's corner at (36, 0), which is why the boss tests add 36 to x
    // and nothing to y.
    Enemy boss = make_enemy(EnemyKind::boss, {0, 1}, spawn_delay);
    boss.state.boss.hp = hp;
    boss.state.boss.next_shot_gun = next_shot;
    boss.state.boss.next_beam_gun = next_beam;
    boss.state.boss.stun = stun;
    return boss;
}

// Panel centres measured from the body's corner. The shot panels zigzag between x 36 and 180, one
// every 72 down, and the beam panels take the opposite side of each row.
constexpr Vector2 SHOT_PANELS[] = {{36, 72}, {180, 144}, {36, 216}, {180, 288}, {36, 360}};
constexpr Vector2 BEAM_PANELS[] = {{180, 72}, {36, 144}, {180, 216}, {36, 288}, {180, 360}};

TEST(Boss, OutlinesTheNextShotEmitterAndTheNextBeamEmitterOnceBeamsFire) {
    const Assets& assets = test_assets();
    const Color red = {230, 41, 55, 255};
    const struct {
        uint32_t hp;
        // The index of the panel that must be outlined, or -1 for none.
        int shot_outline, beam_outline;
    } cases[] = {{5, 2, -1}, {4, 0, -1}, {3, 4, 1}, {1, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp);
        // Where no beam outline is expected, the boss still gets beam gun 3, so the test shows
        // that an hp of 4 or 5 hides the outline and not that the gun was unset.
        const Enemy boss = boss_with(c.hp, uint8_t(c.shot_outline),
                                     uint8_t(c.beam_outline < 0 ? 3 : c.beam_outline), 0, 0);
        const Frame frame = draw_off_screen(
            300, 700, origin_camera(), [&] { draw_enemy(boss, assets); }, BACKDROP);
        for (int i = 0; i < 5; i++) {
            for (int set = 0; set < 2; set++) {
                const Vector2 centre = set == 0 ? SHOT_PANELS[i] : BEAM_PANELS[i];
                const int outlined = set == 0 ? c.shot_outline : c.beam_outline;
                // The outline lies inside the panel's square, 2 pixels thick.
                const int x = 36 + int(centre.x) - 18, y = int(centre.y) - 18;
                // The left side is probed at half height and the top side at half width, one row
                // in. For shot panel 0 these are the pixels (54, 72) and (72, 55).
                const bool red_left = same_rgb(frame.at(x, y + 18), red);
                const bool red_top = same_rgb(frame.at(x + 18, y + 1), red);
                // All ten panels are compared, so an extra outline on a wrong panel fails just
                // like a missing one.
                EXPECT_EQ(red_left, i == outlined) << (set ? "beam" : "shot") << " panel " << i;
                EXPECT_EQ(red_top, i == outlined) << (set ? "beam" : "shot") << " panel " << i;
            }
        }
    }
}

TEST(Boss, AStunnedBossIsPinkRedOverEveryPartWhateverItsFade) {
    const Assets& assets = test_assets();
    const Color stun = {255, 127, 127, 255};
    // A spawn delay of 30 would normally fade the sprite to alpha 127. The expected colour is the
    // same for both delays, so the stun tint has to replace the fade.
    for (uint32_t spawn_delay : {0u, 30u}) {
        SCOPED_TRACE(testing::Message() << "spawn_delay " << spawn_delay);
        const Enemy boss = boss_with(5, 9, 9, 40, spawn_delay);  // no panel outlined
        const Frame frame = draw_off_screen(
            300, 700, origin_camera(), [&] { draw_enemy(boss, assets); }, BACKDROP);
        // The body, away from the panels.
        for (int y : {5, 450, 640}) {
            for (int x : {3, 100, 210}) {
                // Nothing is blended with the backdrop here, so a boss left half transparent would
                // fail.
                const Color body = modulate(texel(assets.boss_body_sprite, x, y), stun);
                EXPECT_TRUE(pixel_is(frame, 36 + x, y, body));
            }
        }
        // Panels over the body.
        for (int i = 0; i < 5; i++) {
            for (int set = 0; set < 2; set++) {
                const Vector2 centre = set == 0 ? SHOT_PANELS[i] : BEAM_PANELS[i];
                const Texture2D& panel =
                    set == 0 ? assets.boss_panel_a_sprite : assets.boss_panel_b_sprite;
                // This is texel (17, 17) of the panel, next to its centre, given in the body's own
                // coordinates. The body's texel below it is read at the same point.
                const int x = int(centre.x) - 18 + 17, y = int(centre.y) - 18 + 17;
                const Color body = modulate(texel(assets.boss_body_sprite, x, y), stun);
                // Body and panel are each tinted before the panel is laid over the body. Tinting
                // the body alone would leave the panel in its plain colours.
                const Color expected = blend_over(body, modulate(texel(panel, 17, 17), stun));
                EXPECT_TRUE(pixel_is(frame, 36 + x, y, expected));
            }
        }
    }
}

struct PlayerCase {
    const char* name;
    PlayerKind kind;
    uint8_t action_timer;
    Facing facing;
    uint8_t invulnerable_frames;
    int picture;   // 0 nibly, 1 kitty, 2 claw
    int swipe_dx;  // 0: no swipe
};

TEST(Player, PictureMirroringTintAndTheClawSwipe) {
    // The unique pixels matter here: on a symmetrical picture a missing mirroring would pass
    // unseen.
    static const Assets assets = asymmetric_assets();
    // The order must match the numbers in PlayerCase::picture.
    const Texture2D* pictures[] = {&assets.nibly_sprite, &assets.kitty_sprite,
                                   &assets.kitty_claw_sprite};
    // The kitty's timers pin both limits: the swipe shows at 30, 28 and 27 but no longer at 26,
    // while the claw picture stays down to 1 and gives way at 0. Nibly with a timer of 30 changes
    // nothing, since its timer is no strike.
    const PlayerCase cases[] = {
        {"nibly facing right", PlayerKind::nibly, 0, Facing::right, 0, 0, 0},
        {"nibly with its jump cooldown, facing left", PlayerKind::nibly, 30, Facing::left, 0, 0, 0},
        {"grey nibly", PlayerKind::nibly, 0, Facing::right, 60, 0, 0},
        {"kitty at rest", PlayerKind::kitty, 0, Facing::left, 0, 1, 0},
        {"kitty striking, facing left", PlayerKind::kitty, 30, Facing::left, 0, 2, -36},
        {"kitty striking, facing right", PlayerKind::kitty, 27, Facing::right, 0, 2, 36},
        {"grey kitty striking: the swipe stays black", PlayerKind::kitty, 28, Facing::right, 1, 2,
         36},
        {"kitty after the strike", PlayerKind::kitty, 26, Facing::right, 0, 2, 0},
        {"kitty at the end of the claw pose", PlayerKind::kitty, 1, Facing::left, 0, 2, 0},
    };
    const Color gray = {130, 130, 130, 255};
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame frame = draw_scene([&] {
            draw_player({144, 108}, c.invulnerable_frames, c.kind, c.action_timer, c.facing,
                        assets);
        });
        // Any number of invulnerable frames greys the picture; the cases try 60 and 1.
        const Color tint = c.invulnerable_frames ? gray : WHITE;
        EXPECT_TRUE(sprite_at(frame, *pictures[c.picture], 144, 108, c.facing == Facing::left, tint,
                              BACKDROP));
        // Both neighbouring cells are probed in each case, so a swipe on the wrong side, or one
        // where none belongs, is caught as well.
        for (int dx : {-36, 36}) {
            const Color beside = dx == c.swipe_dx ? BLACK : BACKDROP;
            // A tolerance of 0 asks for exact black, which shows that the grey tint does not reach
            // the swipe. The two probes lie near opposite corners of the 36 pixel square.
            EXPECT_TRUE(pixel_is(frame, 144 + dx + 1, 108 + 1, beside, 0));
            EXPECT_TRUE(pixel_is(frame, 144 + dx + 34, 108 + 34, beside, 0));
        }
    }
}

TEST(Beams, TheRayWarnsThinThenHarmsWideAndTheMarkerShowsWhereTheSweepStops) {
    const Color yellow = {253, 249, 0, 255};
    const Color pink = {255, 109, 194, 255};
    for (uint32_t delay : {20u, 0u}) {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        PlayState play;
        play.player_pos = {-500, -500};
        // The ray starts at (100, 400) with angle 0, so it runs level to the right along row 400.
        // The last two values are 10 frames and a turn of -0.05 in each.
        play.beams = {{{100, 400}, 0, delay, 10, -0.05f}};
        const Frame frame = draw_scene([&] { draw_world(play, test_assets(), test_tile_layer()); });
        EXPECT_TRUE(pixel_is(frame, 600, 400, pink));
        // The ray has no end inside the picture: it must still be there in the last column.
        EXPECT_TRUE(pixel_is(frame, 863, 401, pink));
        // Row 403 tells the two widths apart: a warning ray does not reach it, a harmful one does.
        // Row 406 lies outside both.
        EXPECT_EQ(same_rgb(frame.at(600, 403), pink), delay == 0);
        EXPECT_TRUE(pixel_is(frame, 600, 406, BACKDROP));
        // Where the sweep stops: 0 + 10 * -0.05.
        const float e = -0.5f;
        // The marker is probed 300 from the origin along that angle, at about (363, 256). The
        // negative angle points up the picture because y grows downwards.
        EXPECT_TRUE(
            pixel_is(frame, int(100 + 300 * trig::cos(e)), int(400 + 300 * trig::sin(e)), yellow));
    }
}

TEST(Shots, AreCentredOnTheirPointAndTurnedAlongTheirAngle) {
    static const Assets assets = asymmetric_assets();
    const struct {
        const char* name;
        bool homing;
        float angle;
    } cases[] = {
        {"bullet", false, 0},
        {"rocket flying right", true, 0},
        {"rocket flying down", true, std::numbers::pi_v<float> / 2},
        {"rocket flying left", true, std::numbers::pi_v<float>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState play;
        play.player_pos = {-500, -500};
        // The half pixels put the point at a pixel's centre. Both sprites have odd sizes, so their
        // texels fall exactly on pixels: the 9 wide bullet starts at 300.5 - 4.5 = 296.
        play.shots = {{{300.5f, 200.5f}, {0, 0}, c.angle, c.homing}};
        const Frame frame = draw_scene([&] { draw_world(play, assets, test_tile_layer()); });
        const Texture2D& sprite = c.homing ? assets.rocket_sprite : assets.bullet_sprite;
        // The float value of pi is not exact, so cosine and sine come out slightly off 0 or 1.
        // Rounding makes each case a clean quarter turn.
        const float cs = std::round(std::cos(c.angle)), sn = std::round(std::sin(c.angle));
        // The outermost ring of texels is skipped, since a turned sprite's edge may round to
        // either side.
        for (int v = 1; v < sprite.height - 1; v++) {
            for (int u = 1; u < sprite.width - 1; u++) {
                const float du = u + 0.5f - sprite.width / 2.f, dv = v + 0.5f - sprite.height / 2.f;
                // Turns the texel's offset about the shot's point. For the rocket flying down,
                // texel (13, 5) has the offset (6, 0) and lands at (300, 206): what was right of
                // the centre is now below it.
                const int x = int(std::floor(300.5f + du * cs - dv * sn));
                const int y = int(std::floor(200.5f + du * sn + dv * cs));
                EXPECT_TRUE(pixel_is(frame, x, y, texel(sprite, u, v)))
                    << "sprite pixel " << u << ", " << v;
            }
        }
    }
}

}  // namespace
