/* frames_after WINDOW [close]: how many times the window's picture changes until the window
   is gone; with `close`, it first asks the window to close as a window manager does. Prints
   "ready" once it has read the first picture (and sent the request), then the count. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "x_close.h"

static int gone = 0;

/* Reading a window that is being taken down fails; that is the end of it, not an error. */
static int Gone(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  gone = 1;
  return 0;
}

/* The window's picture, or NULL once it can no longer be read. */
static XImage* Read(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || gone) return NULL;
  if (attributes.map_state != IsViewable) return NULL;
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  XSync(display, False);
  if (gone && image != NULL) {
    XDestroyImage(image);
    return NULL;
  }
  return image;
}

static int Same(const XImage* a, const XImage* b) {
  return a->width == b->width && a->height == b->height && a->bytes_per_line == b->bytes_per_line &&
         memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && strcmp(argv[2], "close") != 0)) {
    fprintf(stderr, "usage: frames_after WINDOW_ID [close]\n");
    return 2;
  }
  const Window window = ParseWindow(argv[1]);
  if (window == 0) {
    fprintf(stderr, "frames_after: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "frames_after: cannot open display %s\n", XDisplayName(NULL));
    return 1;
  }
  XSetErrorHandler(Gone);
  XImage* last = Read(display, window);
  if (last == NULL) {
    fprintf(stderr, "frames_after: cannot read window 0x%lx\n", window);
    return 1;
  }
  if (argc == 3 && !SendClose(display, window)) {
    fprintf(stderr, "frames_after: the server refused the message to 0x%lx\n", window);
    return 1;
  }
  printf("ready\n");
  fflush(stdout);
  long changes = 0;
  const struct timespec pause = {0, 1000000};
  for (;;) {
    XImage* now = Read(display, window);
    if (now == NULL) break;
    if (!Same(now, last)) ++changes;
    XDestroyImage(last);
    last = now;
    nanosleep(&pause, NULL);
  }
  printf("%ld\n", changes);
  return 0;
}
