#pragma once
// The game's area of the web page, which the window takes: read from the page by the game
// and by its start screen alike.

// The canvas's size in the screen's own pixels (its size in CSS pixels times the device
// pixel ratio), which the game's window takes, and how many of those pixels one CSS pixel
// of the pointer's position covers.
struct PageArea {
    int width = 0;
    int height = 0;
    float pixels_per_css_pixel = 1.0f;
};
PageArea page_area();

// The window takes the page's game area, as a desktop window the user resized, and the
// pointer's positions, in CSS pixels, are scaled to it. Called before each frame.
void follow_page_area();
