#include "shell/startup.h"

#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

#include "raylib.h"
#include "render/canvas.h"
#include "shell/sound_switch.h"
#include "sim/frame_rate.h"
#ifdef __EMSCRIPTEN__
#include "shell/web/page.h"
#endif

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

// The browser build has no threads: a thread asked for there never starts, and waiting for
// it would hang the page. The decoding of the pictures goes in steps between frames, so
// that no frame of the level select waits long for it.
std::optional<DecodedAssets> take_the_rest(StartingAssets& starting, bool needed_now) {
    starting.in_steps.sounds = false;  // they wait for the audio device (sounds_ready)
    bool done = decode_next_asset(starting.in_steps);
    while (!done && needed_now)
        done = decode_next_asset(starting.in_steps);
    if (!done) return std::nullopt;
    return std::move(starting.in_steps.decoded);
}

// Opening the audio device takes longer than any other step of the start-up, and before
// the player has done something on the page the browser keeps it silent anyway: it opens
// then, or when a level needs its sounds, and the sounds are loaded in the call after.
bool sounds_ready(StartingAssets& starting, bool needed_now) {
    if (!starting.audio_open) {
        if (!needed_now && !player_acted_on_page()) return false;
        InitAudioDevice();
        set_sound_muted(sound_muted());  // the device opens at full volume
        starting.audio_open = true;
        if (!needed_now) return false;
    }
    if (!starting.sounds_loaded) {
        load_sounds(starting.assets);
        starting.sounds_loaded = true;
    }
    return true;
}

#else

// `work` on a thread of its own; in turn, when asked for, if no thread can be started.
template <typename Work>
auto meanwhile(Work work) -> std::future<decltype(work())> {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

DecodedAssets open_audio_and_decode() {
    InitAudioDevice();
    return decode_assets();
}

std::optional<DecodedAssets> take_the_rest(StartingAssets& starting, bool needed_now) {
    using namespace std::chrono_literals;
    // Not before the first frame: the window opens with no other thread of ours, and on
    // two cores the decoding would slow the first frame by more than it saves.
    if (!starting.the_rest.valid()) starting.the_rest = meanwhile(open_audio_and_decode);
    // A deferred decoding (no threads) reports `deferred` and runs in get().
    if (!needed_now && starting.the_rest.wait_for(0s) == std::future_status::timeout)
        return std::nullopt;
    return starting.the_rest.get();
}

// The thread that decodes the pictures loads the sounds too.
bool sounds_ready(StartingAssets&, bool) {
    return true;
}

#endif

struct WindowSize {
    int width;
    int height;
};

// The canvas's size on the desktop; in the browser the page's game area, so that the canvas
// and its drawing buffer are not made anew for the first frame.
WindowSize first_window_size() {
#ifdef __EMSCRIPTEN__
    if (const PageArea area = page_area(); area.width > 0 && area.height > 0)
        return {area.width, area.height};
#endif
    return {int(CANVAS_SIZE), int(CANVAS_SIZE)};
}

}  // namespace

StartingAssets start_up_with_font_first() {
    SetTraceLogLevel(LOG_WARNING);
    // No other thread of ours while the window opens: SDL's set-up may fork a helper (the
    // D-Bus session launcher), and a child forked while another thread holds a lock can
    // hang before it runs its program, and the window's set-up with it.
    const WindowSize size = first_window_size();
    InitWindow(size.width, size.height, "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(FRAMES_PER_SECOND);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    StartingAssets starting;
    starting.assets.font = upload_font(decode_font());
    return starting;
}

void continue_start_up(StartingAssets& starting, AssetsNeeded needed) {
    if (starting.complete) return;
    if (!starting.rest_uploaded) {
        std::optional<DecodedAssets> decoded = take_the_rest(starting, needed.now);
        if (!decoded) return;
        starting.ending_photo_waits = decoded->ending_photo.data == nullptr;
        upload_assets(std::move(*decoded), starting.assets);
        starting.rest_uploaded = true;
    }
    const bool sounds = sounds_ready(starting, needed.now);
    if (starting.ending_photo_waits && needed.ending_photo)
        starting.ending_photo_waits = !load_ending_photo(starting.assets);
    starting.complete = sounds && !starting.ending_photo_waits;
}

Assets start_up() {
    StartingAssets starting = start_up_with_font_first();
    continue_start_up(starting, {.now = true, .ending_photo = true});
    return starting.assets;
}
