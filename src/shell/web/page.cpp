/*
 * Carries calls between the game and the JavaScript of the page around it. What the game reports
 * goes out through EM_JS functions that look for a hook on Module and do nothing when the page has
 * not set it. What the page knows comes back as a return value or through the program's heap, and
 * is checked or copied here before the game sees it.
 */
#include "shell/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "level/catalogue.h"
#include "shell/sound_switch.h"

namespace {

// The length travels with the pointer because a string_view need not end in a zero byte.
EM_JS(void, set_page_message, (const char* text, int size), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text, size));
});

EM_JS(void, set_page_done, (const char* text, int size), {
    if (Module.showDone) Module.showDone(UTF8ToString(text, size));
});

// Module.communityServer, set by community.js; in memory the caller frees, or null.
EM_JS(char*, read_community_server, (), {
    const server = Module.communityServer;
    if (typeof server != "string" || server == "") return 0;
    const size = lengthBytesUTF8(server) + 1;
    const memory = _malloc(size);
    if (memory) stringToUTF8(server, memory, size);
    return memory;
});

// The enum's value indexes this array, so its order must match PageScreen: editor is 2.
EM_JS(void, set_page_screen, (int screen), {
    if (Module.setScreen) Module.setScreen([ "level-select", "play", "editor" ][screen]);
});

EM_JS(void, set_page_win, (const char* script, int size), {
    if (Module.playWon) Module.playWon(UTF8ToString(script, size));
});

EM_JS(void, set_page_ready, (), {
    if (Module.gameReady) Module.gameReady();
});

EM_JS(void, set_page_sound, (int muted), {
    if (Module.setSoundMuted) Module.setSoundMuted(!!muted);
});

// Module.handedOver, set by the page from the start screen: [cursor, chosen or -1].
EM_JS(void, read_start_screen_selection, (int* out), {
    var selection = Module.handedOver || {cursor : 0, chosen : -1};
    HEAP32[out >> 2] = selection.cursor | 0;
    HEAP32[(out >> 2) + 1] = selection.chosen | 0;
});

// An unset playerActed is undefined, which JavaScript does not hold == false, so the answer is
// then 1.
EM_JS(int, read_player_acted, (), { return Module.playerActed == false ? 0 : 1; });

}  // namespace

bool player_acted_on_page() {
    return read_player_acted() != 0;
}

StartScreenSelection page_start_screen_selection() {
    int selection[2] = {0, -1};
    read_start_screen_selection(selection);
    // Only boxes there are: the page's word is not trusted to stay in range.
    const auto box = [](int index) -> std::optional<uint32_t> {
        if (index < 0 || uint32_t(index) >= LEVEL_COUNT) return std::nullopt;
        return uint32_t(index);
    };
    // A cursor out of range falls back to box 0, a choice out of range to none: {-1, -1} gives 0
    // and no level.
    return {box(selection[0]).value_or(0), box(selection[1])};
}

void show_page_message(std::string_view text) {
    set_page_message(text.data(), int(text.size()));
}

void show_page_done(std::string_view text) {
    set_page_done(text.data(), int(text.size()));
}

std::string page_community_server() {
    // The script allocates with malloc, so free releases it, after the string has been copied out.
    const std::unique_ptr<char, decltype(&std::free)> server(read_community_server(), &std::free);
    return server ? std::string(server.get()) : std::string();
}

void show_page_screen(PageScreen screen) {
    set_page_screen(int(screen));
}

void show_page_win(std::string_view replay_script) {
    set_page_win(replay_script.data(), int(replay_script.size()));
}

void show_page_ready() {
    set_page_ready();
}

void show_page_sound(bool muted) {
    set_page_sound(muted ? 1 : 0);
}

// The page's sound button.
EMSCRIPTEN_KEEPALIVE void tovekin_set_sound_muted(int muted) {
    set_sound_muted(muted != 0);
}
