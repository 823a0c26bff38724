#pragma once
// How many of the window's pixels make one point, the unit a finger's reach is measured in:
// in the browser the device pixel ratio the page sizes the canvas by (page.js), on the
// desktop 1. The touch buttons are laid out in points, so that they keep their size under
// a finger on a phone whose canvas has two or three pixels to a CSS pixel.
float pixels_per_point();
