// The browser's start screen: the level select alone, in a module a small fraction of the
// game's, so that the page shows a screen a player can use as soon as a bare raylib page
// would show its first frame. The page fetches the game once this screen is up and, when
// the game is ready to run, asks this screen for where the player left it
// (tovekin_start_hand_over) and starts the game on the same canvas, which shows the same
// picture in its first frame.
//
// The screen moves the cursor with the arrow keys, the pad and the mouse, as the game's own
// level select does. A level chosen (Enter, a click or a tap) before the game is in waits
// for it: the boxes stay as they are and a bar along the picture's foot fills as the game's
// bytes arrive.

#include <emscripten.h>

#include <cstdint>
#include <optional>

#include "game/frame_pacing.h"
#include "raylib.h"
#include "render/font_atlas.h"
#include "rlgl.h"
#include "shell/level_select_drawing.h"
#include "shell/level_select_layout.h"
#include "shell/select_input.h"
#include "shell/web/page_area.h"
#include "sim/camera.h"
#include "start_font.h"

namespace {

constexpr int DIGITS = 10;

struct StartScreen {
    Font font{};
    DeviceMemory devices;
    FramePacer pacer;
    uint32_t cursor = 0;
    std::optional<uint32_t> chosen;  // a level chosen before the game was in
    bool first_frame_shown = false;
    bool handed_over = false;
};

StartScreen screen;

EM_JS(void, tell_page_start_ready, (), {
    if (Module.startReady) Module.startReady();
});

// The share of the game's bytes that has arrived, from 0 to 1, as the page counts them.
EM_JS(float, game_progress, (), { return Module.gameProgress ? Module.gameProgress() : 0; });

// The digits' glyphs from the font's digits-only copy, as the game's font rasterises them.
Font load_digits_font() {
    int codepoints[DIGITS];
    for (int i = 0; i < DIGITS; i++)
        codepoints[i] = '0' + i;
    return upload_font(decode_truetype_font(asset_start_font_ttf_bytes(), codepoints, DIGITS));
}

void start_frame() {
    if (screen.handed_over || !frame_due(screen.pacer, emscripten_get_now())) return;
    follow_page_area();
    BeginDrawing();
    const SelectInput input = sample_select_input(screen.devices, false);
    if (!screen.chosen) {
        const SelectUpdate update = update_level_select(screen.cursor, input);
        screen.cursor = update.cursor;
        screen.chosen = update.chosen;
    }
    draw_level_select(screen.cursor, input, screen.font);
    if (screen.chosen) draw_level_select_waiting(game_progress(), input.width, input.height);
    EndDrawing();
    if (!screen.first_frame_shown) tell_page_start_ready();
    screen.first_frame_shown = true;
}

// The mouse, touch, focus, resize and pad callbacks the window registered: the game registers
// its own.
EM_JS(void, stop_page_callbacks, (), {
    if (typeof JSEvents != "undefined") JSEvents.removeAllEventListeners();
});

EM_JS(void, tell_page_selection, (int cursor, int chosen), {
    if (Module.selectionHandedOver) Module.selectionHandedOver(cursor, chosen);
});

}  // namespace

// Called by the page right before the game starts: the screen stops, gives its pictures
// back to the GPU and tells the page where the player left it, for the game to go on from
// (the level chosen is -1 when none was).
extern "C" EMSCRIPTEN_KEEPALIVE void tovekin_start_hand_over() {
    screen.handed_over = true;
    emscripten_cancel_main_loop();
    stop_page_callbacks();
    UnloadFont(screen.font);
    rlglClose();
    tell_page_selection(int(screen.cursor), screen.chosen ? int(*screen.chosen) : -1);
}

int main() {
    SetTraceLogLevel(LOG_WARNING);
    const PageArea area = page_area();
    InitWindow(area.width > 0 ? area.width : int(CANVAS_SIZE),
               area.height > 0 ? area.height : int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetExitKey(KEY_NULL);
    SetTargetFPS(0);  // the animation frames set the pace
    screen.font = load_digits_font();
    emscripten_set_main_loop(start_frame, 0, true);
}
