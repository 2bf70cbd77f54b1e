// Read access to the generator's state, for traces and tests; the game never calls these.
#pragma once

#include <cstdint>

uint32_t RandState();
void SetRandState(uint32_t state);  // tests only: the game never seeds
