// The SDL window: a fixed 640 x 500 stage shown through a streaming texture, no vsync, on a
// real display or not at all; also the fatal message box and the shutdown of every SDL part.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "audio.h"
#include "backend.h"
#include "platform.h"
#include "sdl_parts.h"

namespace {

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string title;
  bool no_display = false;
  uint64_t presented_ms = 0;  // when the latest frame went to the renderer
};

Screen screen;

[[noreturn]] void CannotOpen() { Fail(std::string("cannot open the window: ") + SDL_GetError()); }

[[noreturn]] void NoDisplay(const std::string& why) {
  screen.no_display = true;  // and so no message box either
  Fail("cannot open the window: no display (" + why + ")");
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Unless the user picked a driver, only a display server will do: SDL would otherwise fall
// back to its offscreen driver and run a game nobody can see.
void OpenVideo() {
  const bool chosen = !Env("SDL_VIDEODRIVER").empty();
  const std::string x11 = Env("DISPLAY"), wayland = Env("WAYLAND_DISPLAY");
  if (!chosen) {
    if (x11.empty() && wayland.empty()) NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11.empty()       ? "wayland"
                                      : wayland.empty() ? "x11"
                                                        : "x11,wayland");
  }
  if (!sdl::Init(SDL_INIT_VIDEO)) {
    if (chosen) CannotOpen();
    std::string tried = x11.empty() ? "" : "DISPLAY=" + x11;
    if (!wayland.empty()) tried += (tried.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
    NoDisplay("no display server answers at " + tried);
  }
}

// Move and close only, under a border, a title and the window menu: no minimise or maximise
// box. Set before the window is mapped, when window managers read it.
void FixDecorations(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  enum : unsigned long { kFunctions = 1, kDecorations = 2 };
  enum : unsigned long { kMove = 4, kClose = 32 };
  enum : unsigned long { kBorder = 2, kTitle = 8, kMenu = 16 };
  const unsigned long hints[5] = {kFunctions | kDecorations, kMove | kClose,
                                  kBorder | kTitle | kMenu, 0, 0};
  Display* display = info.info.x11.display;
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, info.info.x11.window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(display);
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A message box needs a display: not under the dummy or offscreen drivers, nor with no X
// or Wayland server, where it could only fail or wait for a click nobody can give.
bool HaveDisplay() {
  if (screen.no_display) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

namespace backend {

bool OpenWindow(const std::string& title, int width, int height) {
  sdl::CloseWindow();
  // Flip paces the frames; waiting for the vertical blank as well would slow them, so not
  // even SDL_RENDER_VSYNC in the environment turns it on.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // One close click should be one close request, not a window event and an SDL_QUIT.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  screen.no_display = false;
  OpenVideo();
  screen.title = title;
  screen.window = SDL_CreateWindow(title.c_str(), 32, 32, width, height, SDL_WINDOW_HIDDEN);
  if (screen.window == nullptr) CannotOpen();
  screen.renderer = MakeRenderer(screen.window);
  if (screen.renderer == nullptr) CannotOpen();
  // Only now: a GL renderer may have replaced the X window with a new one.
  FixDecorations(screen.window);
  SDL_ShowWindow(screen.window);
  screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  if (screen.texture == nullptr) CannotOpen();
  // The raster's alpha is not for the screen.
  SDL_SetTextureBlendMode(screen.texture, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer);
  SDL_RenderPresent(screen.renderer);
  return true;
}

void Present(const uint32_t* pixels, int width, int) {
  if (screen.texture == nullptr) return;
  screen.presented_ms = backend::NowMs();
  SDL_UpdateTexture(screen.texture, nullptr, pixels, width * 4);
  SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
  SDL_RenderPresent(screen.renderer);
}

void ShowFatal(const std::string& message) {
  if (!HaveDisplay()) return;
  // SDL shows the box from a forked child, where a lock another thread held at the fork
  // stays held for ever (the sanitizers' allocator is one): quiet every thread of ours first.
  sdl::CloseAudioOutput();
  sdl::StopTicks();
  audio::StopDecoding();
  const std::string title = screen.title.empty() ? "Error" : screen.title;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), screen.window);
}

void Shutdown() {
  sdl::CloseAudioOutput();
  sdl::StopTicks();
  sdl::CloseWindow();
  SDL_Quit();
}

}  // namespace backend

namespace sdl {

void CloseWindow() {
  if (screen.texture != nullptr) SDL_DestroyTexture(screen.texture);
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen.texture = nullptr;
  screen.renderer = nullptr;
  screen.window = nullptr;
}

uint64_t LastPresentMs() { return screen.presented_ms; }

uint32_t RendererFlags() {
  SDL_RendererInfo info;
  if (screen.renderer == nullptr || SDL_GetRendererInfo(screen.renderer, &info) != 0) return 0;
  return info.flags;
}

}  // namespace sdl
