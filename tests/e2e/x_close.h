/* What the X helpers of the end-to-end checks share: a window id read from the command line,
   and a close request sent the way a window manager sends it. */
#pragma once

#include <X11/Xlib.h>
#include <stdlib.h>
#include <string.h>

/* The window named by text, or 0 when text is no window id. */
static inline Window ParseWindow(const char* text) {
  char* end = NULL;
  const Window window = (Window)strtoul(text, &end, 0);
  return end == text || *end != '\0' ? 0 : window;
}

/* A WM_DELETE_WINDOW client message, for tests that run without a window manager. It goes
   to the client with no event mask, as a window manager sends it: only the owner sees it.
   Returns 0 when the server refused it. */
static inline int SendClose(Display* display, Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return sent != 0;
}
