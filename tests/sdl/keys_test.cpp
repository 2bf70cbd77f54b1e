// Keys on SDL: read as Windows virtual-key codes (letters and digits as the layout labels
// them, other keys by position), held from down to up whatever the modifiers, repeats
// ignored, all released on focus changes; close requests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "sdl_fixture.h"

namespace {

using SdlKeys = SdlTest;

// Every virtual key from 0 to 255 that reads as held.
std::vector<int> HeldKeys() {
  std::vector<int> held;
  for (int vkey = 0; vkey < 256; ++vkey) {
    if (KeyDown(vkey)) held.push_back(vkey);
  }
  return held;
}

TEST_F(SdlKeys, ScancodesReadAsVirtualKeyCodes) {
  const struct {
    SDL_Scancode code;
    int vkey;
  } cases[] = {
      {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_UP, 38}, {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_M, 77},  {SDL_SCANCODE_P, 80},
      {SDL_SCANCODE_S, 83},    {SDL_SCANCODE_Z, 90},  {SDL_SCANCODE_A, 65},
      {SDL_SCANCODE_0, 48},    {SDL_SCANCODE_1, 49},  {SDL_SCANCODE_9, 57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vkey);
    PushKey(c.code, true);
    EXPECT_EQ(HeldKeys(), std::vector<int>{c.vkey});
    PushKey(c.code, false);
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
  }
  PushKey(SDL_SCANCODE_F1, true);  // keys the game never asks about hold nothing
  EXPECT_EQ(HeldKeys(), std::vector<int>{});
}

// The key caps of an AZERTY layout, and keys of layouts in other scripts.
TEST_F(SdlKeys, LettersAndDigitsFollowTheLayout) {
  const struct {
    const char* what;
    SDL_Scancode code;
    SDL_Keycode sym;
    std::vector<int> held;
  } cases[] = {
      {"A where QWERTY has Q", SDL_SCANCODE_Q, SDLK_a, {'A'}},
      {"Q where QWERTY has A", SDL_SCANCODE_A, SDLK_q, {'Q'}},
      {"Z where QWERTY has W", SDL_SCANCODE_W, SDLK_z, {'Z'}},
      {"W where QWERTY has Z", SDL_SCANCODE_Z, SDLK_w, {'W'}},
      {"M where QWERTY has ;", SDL_SCANCODE_SEMICOLON, SDLK_m, {'M'}},
      {"a comma where QWERTY has M is no letter", SDL_SCANCODE_M, SDLK_COMMA, {}},
      {"the digit row gives digits: &", SDL_SCANCODE_1, SDLK_AMPERSAND, {'1'}},
      {"the digit row gives digits: e acute", SDL_SCANCODE_2, 0xE9, {'2'}},
      {"a digit where the layout puts one", SDL_SCANCODE_Q, SDLK_7, {'7'}},
      {"Cyrillic ya keeps its position", SDL_SCANCODE_Z, 0x44F, {'Z'}},
      {"Greek sigma keeps its position", SDL_SCANCODE_S, 0x3C3, {'S'}},
      {"arrows by position", SDL_SCANCODE_LEFT, SDLK_LEFT, {37}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PushKey(c.code, true, KMOD_NONE, 0, c.sym);
    EXPECT_EQ(HeldKeys(), c.held);
    PushKey(c.code, false, KMOD_NONE, 0, c.sym);
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
  }
}

TEST_F(SdlKeys, KeyComesUpAsTheCodeItWentDownWith) {
  PushKey(SDL_SCANCODE_W, true, KMOD_NONE, 0, SDLK_z);  // AZERTY
  EXPECT_EQ(HeldKeys(), std::vector<int>{'Z'});
  PushKey(SDL_SCANCODE_W, false, KMOD_NONE, 0, SDLK_w);  // the layout changed meanwhile
  EXPECT_EQ(HeldKeys(), std::vector<int>{});
  PushKey(SDL_SCANCODE_W, true, KMOD_NONE, 0, SDLK_w);  // and the next press follows it
  EXPECT_EQ(HeldKeys(), std::vector<int>{'W'});
  PushKey(SDL_SCANCODE_W, false, KMOD_NONE, 0, SDLK_w);
}

TEST_F(SdlKeys, ShiftAndCapsLockChangeNothing) {
  PushKey(SDL_SCANCODE_S, true, KMOD_LSHIFT | KMOD_CAPS);
  EXPECT_EQ(KeyDown(83), 1);
  PushKey(SDL_SCANCODE_S, false, KMOD_CAPS);
  EXPECT_EQ(KeyDown(83), 0);
}

TEST_F(SdlKeys, RepeatsChangeNothing) {
  PushKey(SDL_SCANCODE_RIGHT, true);
  PushKey(SDL_SCANCODE_RIGHT, false);
  PushKey(SDL_SCANCODE_RIGHT, true, KMOD_NONE, 1);  // a late repeat after the release
  EXPECT_EQ(KeyDown(39), 0);
}

TEST_F(SdlKeys, FocusGainedOrLostReleasesEveryKey) {
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    PushKey(SDL_SCANCODE_S, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(HeldKeys(), (std::vector<int>{37, 83}));
    PushWindowEvent(what);
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
  }
}

TEST_F(SdlKeys, CloseRequestsReadOnce) {
  const auto quit = [] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  };
  const auto close_button = [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
  const auto alt_f4 = [] { PushKey(SDL_SCANCODE_F4, true, KMOD_LALT); };
  const auto right_alt_f4 = [] { PushKey(SDL_SCANCODE_F4, true, KMOD_RALT | KMOD_NUM); };
  for (const auto& request : {+quit, +close_button, +alt_f4, +right_alt_f4}) {
    request();
    EXPECT_EQ(AppTerminate(), 1);
    EXPECT_EQ(AppTerminate(), 0);
  }
  PushKey(SDL_SCANCODE_F4, true);
  PushKey(SDL_SCANCODE_F4, false, KMOD_LALT);
  EXPECT_EQ(AppTerminate(), 0);
}

}  // namespace
