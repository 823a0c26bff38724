#pragma once
// The desktop window holds the input focus now (each system asks in its own way).

bool window_has_focus();
