// xgrab WINDOW_ID pixel X Y [X Y ...]: prints "R G B" for each window pixel, one a line.
// xgrab WINDOW_ID png FILE: saves the window's picture as PNG.
// Reads what the X server shows of the window, so it sees exactly what a person sees.
// X11 and raylib both name a type Font; X11's is renamed here.
#define Font X11Font
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Font
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "raylib.h"

static int usage(void) {
    fprintf(stderr, "usage: xgrab WINDOW_ID pixel X Y [X Y ...] | xgrab WINDOW_ID png FILE\n");
    return 2;
}

static Color pixel_of(XImage* image, int x, int y) {
    const unsigned long p = XGetPixel(image, x, y);
    // TrueColor visuals: shift each mask down to 8 bits.
    const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    unsigned char rgb[3];
    for (int i = 0; i < 3; i++) {
        unsigned long m = masks[i], v = p & m;
        while (m && !(m & 1))
            m >>= 1, v >>= 1;
        rgb[i] = (unsigned char)(m ? v * 255 / m : 0);
    }
    return (Color){rgb[0], rgb[1], rgb[2], 255};
}

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xgrab: cannot open display\n");
        return 1;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "xgrab: no such window\n");
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "xgrab: cannot read the window\n");
        return 1;
    }
    int status = 0;
    if (strcmp(argv[2], "pixel") == 0 && argc % 2 == 1) {
        for (int i = 3; i + 1 < argc; i += 2) {
            const int x = atoi(argv[i]), y = atoi(argv[i + 1]);
            if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
                fprintf(stderr, "xgrab: (%d, %d) is outside the window\n", x, y);
                status = 1;
                break;
            }
            const Color c = pixel_of(image, x, y);
            printf("%d %d %d\n", c.r, c.g, c.b);
        }
    } else if (strcmp(argv[2], "png") == 0 && argc == 4) {
        SetTraceLogLevel(LOG_WARNING);
        Image picture = GenImageColor(image->width, image->height, BLACK);
        Color* pixels = (Color*)picture.data;
        for (int y = 0; y < image->height; y++) {
            for (int x = 0; x < image->width; x++)
                pixels[y * image->width + x] = pixel_of(image, x, y);
        }
        ImageFormat(&picture, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
        if (!ExportImage(picture, argv[3])) status = 1;
        UnloadImage(picture);
    } else {
        status = usage();
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
