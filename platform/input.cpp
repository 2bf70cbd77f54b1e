// Held key state and the close request, fed by the back end's messages and read by the game.
#include "backend.h"
#include "events.h"
#include "platform.h"

#include <bitset>

namespace {

std::bitset<256> held;
bool close_requested = false;

}  // namespace

namespace events {

void SetKey(int vkey, bool down) {
  if (vkey >= 0 && vkey < static_cast<int>(held.size())) held[vkey] = down;
}

void ReleaseAllKeys() { held.reset(); }

void RequestClose() { close_requested = true; }

}  // namespace events

int KeyDown(int vkey) {
  backend::PumpEvents();
  return vkey >= 0 && vkey < static_cast<int>(held.size()) && held[vkey] ? 1 : 0;
}

int AppTerminate() {
  backend::PumpEvents();
  const bool requested = close_requested;
  close_requested = false;
  return requested ? 1 : 0;
}
