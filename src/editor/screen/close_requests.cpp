#include "editor/screen/close_requests.h"

// raylib's SDL backend keeps a close request until the program ends, so the request has
// to be stopped before raylib sees it. Other backends forget a request at the end of the
// frame in which it came, which is all the editor needs.
#if defined(PLATFORM_DESKTOP_SDL)

#include <SDL.h>

// Ignoring the event type discards the pending ones and every later one, until enabled.
void begin_dropping_close_requests() {
    SDL_EventState(SDL_QUIT, SDL_IGNORE);
}

void end_dropping_close_requests() {
    SDL_EventState(SDL_QUIT, SDL_ENABLE);
}

#else

void begin_dropping_close_requests() {}
void end_dropping_close_requests() {}

#endif
