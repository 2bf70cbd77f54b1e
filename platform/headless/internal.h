// What the headless back end's files tell each other: the virtual clock drives the
// timer ticks, and every presented frame can release a key held back for the title screen.
#pragma once

#include <cstdint>

namespace headless::internal {

// Moves the virtual clock forward, mixing audio for the time that passes.
void Advance(uint64_t ms);
// The due time of the next tick, false when no timer runs.
bool NextTick(uint64_t* due_ms);
// Delivers, through events::Tick, every tick due by now.
void DeliverDueTicks();
void FramePresented();

}  // namespace headless::internal
