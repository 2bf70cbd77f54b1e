// Frame pacing on the real back end: no vertical blank is waited for.
#include <SDL.h>
#include <gtest/gtest.h>

#include "../../platform/sdl/sdl_parts.h"
#include "sdl_fixture.h"

namespace {

using SdlPacing = SdlTest;

void OpenWindow() {
  AppTitle("Morlavix");
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
}

// Not even when the player's environment asks SDL for it.
TEST_F(SdlPacing, PresentingWaitsForNoVerticalBlank) {
  setenv("SDL_RENDER_VSYNC", "1", 1);
  OpenWindow();
  // As the renderer read it when it was made.
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE)) << "made with vsync";
  unsetenv("SDL_RENDER_VSYNC");
  ExpectNoVsync();
}

}  // namespace
