#pragma once
// The ending's photograph as PNG bytes. At 1 MB it is most of the game's data: the browser
// build leaves it out of its module, which then arrives and compiles sooner; the page
// fetches it from beside the module once the game first asks for it.

#include <span>

// The bytes, or none while the page has not handed them over (only in the browser, where
// the first call sets the page fetching them).
std::span<const unsigned char> ending_photo_png();
