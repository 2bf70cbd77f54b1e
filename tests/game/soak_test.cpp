// A long game of random keys on the headless back end: after every pass the bounds that must
// always hold are checked, and memory may grow only by what the new entities need.
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game_fixture.h"

// GCC and clang tell of AddressSanitizer each their own way.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(SOAK_UNDER_ASAN)
// From the sanitizer runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// One long game; under AddressSanitizer, which makes each pass many times slower, the same
// number of passes as several games side by side, each its own test and keys of its own.
constexpr int kPasses = 100000;
#if defined(SOAK_UNDER_ASAN)
constexpr int kGames = 8;
#else
constexpr int kGames = 1;
#endif
static_assert(kPasses % kGames == 0, "the games together play every pass");
constexpr size_t kBytesPerEntity = 100;
constexpr size_t kSlack = 1u << 20;

// Bytes in use: the resident size, or under AddressSanitizer, whose quarantine and shadow
// swell the resident size, the heap bytes it counts as still allocated.
size_t MemoryInUse() {
#if defined(SOAK_UNDER_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// The first bound the state breaks, or "" when all hold.
std::string Broken(const Game& g, size_t previous_count) {
  std::ostringstream why;
  if (g.tractsremaining < 0) why << "tractsremaining " << g.tractsremaining;
  if (g.x < 2 || g.x > 615 || g.y < 160 || g.y > 460) why << "hero at " << g.x << "," << g.y;
  if (g.frame < 0 || g.frame > 10) why << "hero cell " << g.frame;
  if (g.timeremaining > 1529) why << "timeremaining " << g.timeremaining << " after the cap";
  if (EntityList.size() < previous_count) why << "the list shrank to " << EntityList.size();
  for (size_t i = 0; i < EntityList.size() && why.tellp() == 0; i++) {
    const dudes& d = EntityList[i];
    if (d.frame < 0 || d.frame > 11 || d.x < -710 || d.x > 1107 || d.y < 160 || d.y > 460) {
      why << "entity " << i << " cell " << d.frame << " at " << d.x << "," << d.y;
    }
  }
  return why.str();
}

// Our own fixed-seed keys, so the game's generator draws only what the game asks of it.
class Keys {
 public:
  explicit Keys(unsigned seed) : step_(seed) {}

  // Arrows change every few passes so the hero travels; Z, P and M come now and then,
  // P and M rarely: each adds an entity that every later pass walks.
  void Next() {
    if (step_() % 8 == 0) arrows_ = step_() % 16;
    const int rare = static_cast<int>(step_() % 4000);
    Press(arrows_, step_() % 50 == 0, rare == 0, rare == 1);
  }

 private:
  static void Press(unsigned arrows, bool z, bool p, bool m) {
    const int codes[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
    for (int k = 0; k < 4; k++) headless::SetKey(codes[k], (arrows >> k) & 1);
    headless::SetKey(kKeyZ, z);
    headless::SetKey(kKeyP, p);
    headless::SetKey(kKeyM, m);
  }

  std::minstd_rand step_;
  unsigned arrows_ = 0;
};

// The parameter is the game's number among the games.
class SoakTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoakTest, RandomKeysKeepEveryBoundAndMemoryFollowsTheEntities) {
  Keys keys(20240611u + static_cast<unsigned>(GetParam()));
  size_t count = EntityList.size();
  size_t baseline = 0, baseline_count = 0;
  for (int pass = 1; pass <= kPasses / kGames; pass++) {
    keys.Next();
    ASSERT_EQ(Pass(g), PassEnd::kGoOn) << "pass " << pass;
    // What the back end records for the replay tool is the caller's to take.
    headless::TakeTexts();
    headless::TakeSounds();
    ASSERT_EQ(Broken(g, count), "") << "pass " << pass;
    count = EntityList.size();
    // A test-only nudge so the game never ends: an officer's strike takes 300 at once.
    if (g.timeremaining < 400) g.timeremaining = 600;
    // Measured once every cell has been drawn and every cache has filled.
    if (pass == 2000) {
      baseline = MemoryInUse();
      baseline_count = count;
    }
  }
  const size_t allowed = (count - baseline_count) * kBytesPerEntity + kSlack;
  const size_t now = MemoryInUse();
  const size_t grown = now > baseline ? now - baseline : 0;
  EXPECT_LE(grown, allowed) << count - baseline_count << " entities added since the baseline";
  std::printf("%zu entities, score %d, memory grew by %zu bytes (allowed %zu)\n", count, g.score,
              grown, allowed);
}

INSTANTIATE_TEST_SUITE_P(Games, SoakTest, ::testing::Range(0, kGames),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param + 1) + "of" +
                                  std::to_string(kGames);
                         });

}  // namespace
