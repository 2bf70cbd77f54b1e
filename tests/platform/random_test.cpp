// The generator: its start state, its step, the two-step real and both draw formulas.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform.h"
#include "random.h"

namespace {

// Taken before main: nothing may draw while the program starts.
const uint32_t state_at_start = RandState();

TEST(Random, StartsAt4660UnseededAndNothingDrawsBeforeMain) { EXPECT_EQ(state_at_start, 4660u); }

TEST(Random, FirstDrawsOfTheGameFromTheStartState) {
  SetRandState(4660);
  ASSERT_EQ(Rand(100, 500), 268);
  ASSERT_EQ(Rand(10, 500), 114);
  ASSERT_EQ(Rand(200, 500), 408);
}

// std::minstd_rand is this very step; its standard check value is the 10000th
// output from seed 1, and every draw takes exactly two outputs.
TEST(Random, StepIsTheMinimalStandardAndEachDrawTakesTwo) {
  SetRandState(1);
  for (int i = 0; i < 5000; ++i) {
    if (i % 2) {
      Rand(1, 6);
    } else {
      Rnd(0, 1);
    }
  }
  EXPECT_EQ(RandState(), 399268537u);

  std::minstd_rand reference(4660);
  SetRandState(4660);
  for (int i = 0; i < 100; ++i) {
    Rand(-600, 0);
    reference.discard(1);
    ASSERT_EQ(RandState(), reference()) << "draw " << i;
  }
}

// The real from two steps: bits 2..28 of the first, bits 3..28 of the second.
double RealAfter(uint32_t state) {
  std::minstd_rand steps(state);
  const double a = steps() & 0x1FFFFFFCu;
  const double b = steps() & 0x1FFFFFF8u;
  return (a + b / 134217728.0) / 536870912.0;
}

TEST(Random, RandIncludesBothBoundsInEitherOrder) {
  struct Case {
    int lo, hi;
  };
  for (const Case c : {Case{1, 5}, Case{5, 1}, Case{-600, 0}, Case{0, -600}, Case{7, 7},
                       Case{INT_MIN, INT_MAX}, Case{INT_MAX, INT_MIN}}) {
    const int low = std::min(c.lo, c.hi);
    const int64_t span = int64_t{std::max(c.lo, c.hi)} - low + 1;
    SetRandState(4660);
    for (int i = 0; i < 2000; ++i) {
      const uint32_t before = RandState();
      const int expected = static_cast<int>(low + static_cast<int64_t>(RealAfter(before) * span));
      ASSERT_EQ(Rand(c.lo, c.hi), expected) << c.lo << ".." << c.hi << " draw " << i;
    }
  }
  SetRandState(4660);
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 200; ++i) {
    const int r = Rand(1, 3);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 3);
    seen[r - 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(Random, RndStaysBelowTheUpperBoundInEitherOrder) {
  SetRandState(4660);
  for (int i = 0; i < 2000; ++i) {
    const uint32_t before = RandState();
    const double r = RealAfter(before);
    const bool swapped = i % 2;
    const double value = swapped ? Rnd(15, 1) : Rnd(1, 15);
    ASSERT_EQ(value, 1 + r * 14) << "draw " << i;
    ASSERT_GE(value, 1.0);
    ASSERT_LT(value, 15.0);
  }
}

}  // namespace
