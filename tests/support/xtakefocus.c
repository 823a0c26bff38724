// xtakefocus: maps a small window of its own in the screen's bottom-right corner and gives
// it the input focus, as another program coming to the front does, then keeps it until
// killed. Prints "ready" once the focus is its own.
#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xtakefocus: cannot open display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int edge = 64;
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen),
                                        DisplayWidth(display, screen) - edge,
                                        DisplayHeight(display, screen) - edge, edge, edge, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask);
    XMapRaised(display, window);
    for (;;) {  // the focus may go only to a window that is mapped
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;)
        pause();
}
