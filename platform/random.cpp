// The game's one random generator: Park-Miller minimal standard (multiplier 48271
// modulo 2^31 - 1), state 4660 at start and never seeded; two steps per draw.
#include "platform.h"
#include "random.h"

#include <cstdint>

namespace {

uint32_t state = 4660;

uint32_t Step() {
  state = static_cast<uint32_t>((uint64_t{48271} * state) % 2147483647u);
  return state;
}

// Bits 2..28 of one step and bits 3..28 of the next make a double in [0, 1);
// the sum needs exactly 53 significant bits, so no rounding happens.
double Real() {
  const double a = Step() & 0x1FFFFFFCu;
  const double b = Step() & 0x1FFFFFF8u;
  return (a + b / 134217728.0) / 536870912.0;
}

}  // namespace

int Rand(int lo, int hi) {
  const double r = Real();
  const int64_t base = hi > lo ? lo : hi;
  const int64_t span = hi > lo ? int64_t{hi} - lo + 1 : int64_t{lo} - hi + 1;
  return static_cast<int>(base + static_cast<int64_t>(r * static_cast<double>(span)));
}

double Rnd(double lo, double hi) {
  const double r = Real();
  return hi > lo ? lo + r * (hi - lo) : hi + r * (lo - hi);
}

uint32_t RandState() { return state; }

void SetRandState(uint32_t s) { state = s; }
