/* wm_close WINDOW_ID: asks a window to close the way a window manager does, with a
   WM_DELETE_WINDOW client message, for tests that run without a window manager. */
#include <stdio.h>

#include "x_close.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wm_close WINDOW_ID\n");
    return 2;
  }
  const Window window = ParseWindow(argv[1]);
  if (window == 0) {
    fprintf(stderr, "wm_close: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "wm_close: cannot open display %s\n", XDisplayName(NULL));
    return 1;
  }
  const int sent = SendClose(display, window);
  XCloseDisplay(display);
  if (!sent) {
    fprintf(stderr, "wm_close: the server refused the message to 0x%lx\n", window);
    return 1;
  }
  return 0;
}
