#pragma once
// What the game asks of the web page around its canvas (index.html beside the program).

#include <string_view>

// The browser window's inner size in CSS pixels: the size the game's window takes.
int page_width();
int page_height();

// Shows one line of text beside the canvas; an empty text clears it.
void show_page_message(std::string_view text);

// Tells the page whether the editor runs, so that it keeps the editor's keys from the
// browser meanwhile.
void show_page_editing(bool editing);
