// The module's settings, before it loads: nothing of its own to draw.
var Module = {};
