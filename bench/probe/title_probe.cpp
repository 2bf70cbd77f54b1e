// morlavix_title_probe DIR: the game started afresh in DIR on the headless back end, ended
// at its first title frame; prints that moment (CLOCK_MONOTONIC, ns) for the start-up bench.
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "game.h"
#include "headless.h"

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) return 2;
  headless::OnPresent([](const uint32_t*) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
  });
  Game g{};
  StartUp(g);
  TitleScreen(g);
  return 1;  // not reached: the first title frame ends the process
}
