// morlavix_switch_probe DIR: the game started afresh in DIR on the headless back end, S held
// at its first title frame; prints the resident size at that frame, the time from S seen to
// the first pass presented, and the resident size after that pass and after 50 more.
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "game.h"
#include "headless.h"

namespace {

int64_t NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

double ResidentMb() {
  int64_t pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) return 2;
  double title_mb = 0;
  int64_t presented_ns = 0;
  headless::OnPresent([&](const uint32_t*) {
    if (title_mb == 0) {
      title_mb = ResidentMb();
      headless::SetKey(kKeyS, true);
    }
    presented_ns = NowNs();
  });
  Game g{};
  StartUp(g);
  TitleScreen(g);
  const int64_t s_seen_ns = NowNs();
  SwitchToPlay(g);
  headless::SetKey(kKeyS, false);
  Pass(g);
  const int64_t switch_ns = presented_ns - s_seen_ns;
  const double first_pass_mb = ResidentMb();
  for (int pass = 0; pass < 50; ++pass) Pass(g);
  std::printf("title_rss_mb %.1f\nswitch_ms %.2f\nfirst_pass_rss_mb %.1f\nplay_rss_mb %.1f\n",
              title_mb, static_cast<double>(switch_ns) * 1e-6, first_pass_mb, ResidentMb());
  return 0;
}
