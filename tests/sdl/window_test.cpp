// The window on the dummy driver, a window that cannot open (one clear line, status 1),
// and signals left to end the process.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <vector>

#include "sdl_fixture.h"

namespace {

using SdlWindow = SdlTest;

TEST_F(SdlWindow, OpensAgainAndPresentsUntilShutdown) {
  const std::vector<uint32_t> frame(640 * 500, 0xff336699u);
  AppTitle("Morlavix");
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
  backend::Present(frame.data(), 640, 500);
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
  backend::Present(frame.data(), 640, 500);
  backend::Shutdown();
  backend::Present(frame.data(), 640, 500);  // nothing to show on: ignored
  backend::Shutdown();
}

TEST_F(SdlWindow, NoWindowStopsTheProgramWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        Graphics(640, 500, 0, 60, 0);
      },
      testing::ExitedWithCode(1), "^cannot open the window: .*no-such-driver");
}

// A desktop logout, kill or Ctrl+C ends the game at once, whatever screen it is on: SDL must
// not turn them into close requests, which the title screen holds until S is pressed.
TEST_F(SdlWindow, SignalsKeepTheirDefaultAction) {
  AppTitle("Morlavix");
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
  backend::StartTicks(100);
  ASSERT_TRUE(backend::OpenAudio(44100, 2));
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now {};
    ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(sig);
  }
}

}  // namespace
