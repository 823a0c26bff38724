#pragma once
// The editor ends only with Tab. A close request of the window made while it runs must
// not end the game that follows it either, so the editor drops such requests as they
// arrive instead of leaving them for the next frame loop.

void begin_dropping_close_requests();
void end_dropping_close_requests();
