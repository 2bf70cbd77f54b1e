// What Flip decided for the latest paced frame, for the checks of each back end's clock.
#pragma once

#include <cstdint>

namespace window {

struct Pacing {
  uint64_t due_ms = 0;  // on the schedule, or the clock's reading for a late frame
  bool slept = false;   // early: Flip slept until the due time
};

// After Graphics: the window's opening time, from which the first frame is due.
Pacing LastPacing();

}  // namespace window
