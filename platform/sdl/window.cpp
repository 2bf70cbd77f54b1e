// The SDL window: a fixed 640 x 500 stage shown through a streaming texture, no vsync;
// also the fatal message box and the orderly shutdown of every SDL part.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "backend.h"
#include "platform.h"
#include "sdl_parts.h"

namespace {

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string title;
};

Screen screen;

[[noreturn]] void CannotOpen() { Fail(std::string("cannot open the window: ") + SDL_GetError()); }

SDL_Renderer* MakeRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A message box needs a display: not under the dummy or offscreen drivers, nor with no X
// or Wayland server, where it could only fail or wait for a click nobody can give.
bool HaveDisplay() {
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
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // One close click should be one close request, not a window event and an SDL_QUIT.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) CannotOpen();
  screen.title = title;
  screen.window = SDL_CreateWindow(title.c_str(), 32, 32, width, height, SDL_WINDOW_SHOWN);
  if (screen.window == nullptr) CannotOpen();
  screen.renderer = MakeRenderer(screen.window);
  if (screen.renderer == nullptr) CannotOpen();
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
  SDL_UpdateTexture(screen.texture, nullptr, pixels, width * 4);
  SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
  SDL_RenderPresent(screen.renderer);
}

void ShowFatal(const std::string& message) {
  if (!HaveDisplay()) return;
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

}  // namespace sdl
