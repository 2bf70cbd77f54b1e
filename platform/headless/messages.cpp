// Scripted messages for the headless back end: key changes and close requests wait in
// a queue, as window messages would, until the shared code next takes its messages.
#include "backend.h"
#include "events.h"
#include "headless.h"
#include "internal.h"

#include <deque>
#include <vector>

namespace {

enum class Kind { kKey, kReleaseAll, kClose };
struct Message {
  Kind kind;
  int vkey;
  bool down;
};
struct HeldBack {
  int vkey;
  int flips;  // frames still to be presented before the key goes down
};

std::deque<Message> queue;
std::vector<HeldBack> held_back;

}  // namespace

namespace headless {

void SetKey(int vkey, bool down) { queue.push_back(Message{Kind::kKey, vkey, down}); }

void ReleaseAllKeys() { queue.push_back(Message{Kind::kReleaseAll, 0, false}); }

void HoldKeyAfterFlips(int vkey, int flips) {
  if (flips <= 0) {
    SetKey(vkey, true);
  } else {
    held_back.push_back(HeldBack{vkey, flips});
  }
}

void PostClose() { queue.push_back(Message{Kind::kClose, 0, false}); }

}  // namespace headless

namespace headless::internal {

void FramePresented() {
  for (auto it = held_back.begin(); it != held_back.end();) {
    if (--it->flips > 0) {
      ++it;
      continue;
    }
    SetKey(it->vkey, true);
    it = held_back.erase(it);
  }
}

}  // namespace headless::internal

namespace backend {

void PumpEvents() {
  headless::internal::DeliverDueTicks();
  while (!queue.empty()) {
    const Message message = queue.front();
    queue.pop_front();
    switch (message.kind) {
      case Kind::kKey:
        events::SetKey(message.vkey, message.down);
        break;
      case Kind::kReleaseAll:
        events::ReleaseAllKeys();
        break;
      case Kind::kClose:
        events::RequestClose();
        break;
    }
  }
}

// A waiting message ends the wait at once; otherwise time runs to the next tick, or by
// 1 ms when no timer runs, so a wait never hangs.
void WaitEvent() {
  if (!queue.empty()) return;
  uint64_t due;
  if (!headless::internal::NextTick(&due)) {
    headless::internal::Advance(1);
  } else if (due > NowMs()) {
    headless::internal::Advance(due - NowMs());
  }
}

}  // namespace backend
