#pragma once
// What the game asks of the web page around its canvas (index.html beside the program).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/web/page_area.h"

// Whether the player has pressed a key, clicked or touched the page since it opened: a
// browser lets sound start only from then on. True on a page that does not say.
bool player_acted_on_page();

// Shows one line of text beside the canvas; an empty text clears it.
void show_page_message(std::string_view text);
// The same line as a word of success rather than an error.
void show_page_done(std::string_view text);

// The community service the page came from, once the page has found that the service
// serves it (its address, as the page's origin); empty before that and without one.
std::string page_community_server();

// The screens the page lays itself out for: on a phone its controls leave the screen to a
// level in play, and while the editor runs it keeps the editor's keys from the browser.
enum class PageScreen { level_select, play, editor };
void show_page_screen(PageScreen screen);

// Where the player left the page's start screen, which showed the level select until the
// game was ready: the cursor's box and the level chosen there, if any. A cursor of 0 and
// no level on a page without a start screen.
struct StartScreenSelection {
    uint32_t cursor = 0;
    std::optional<uint32_t> chosen;
};
StartScreenSelection page_start_screen_selection();

// Tells the page that the game's first frame is on screen, so that it takes away its
// loading indicator and lets its controls act.
void show_page_ready();

// Tells the page whether the sound is off, for its sound button.
void show_page_sound(bool muted);

// Hands the page the replay script of a won play of the level it handed over.
void show_page_win(std::string_view replay_script);

// Called by the page: its sound button.
extern "C" {
void tovekin_set_sound_muted(int muted);
}
