// Start-up as the player meets it, in real time and in fresh processes: from the start of
// the program to its first title frame, a whole replay run of one title frame, and the
// switch from the title to play.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bench_game.h"

extern char** environ;

namespace {

int64_t MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Runs the program to its end with its standard output caught; false unless it exits 0.
bool Run(const std::vector<std::string>& args, std::string* output) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  output->clear();
  char chunk[256];
  for (ssize_t n; (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) output->append(chunk, n);
  close(pipe_ends[0]);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const bench::ScratchFolder& Folder() {
  static const bench::ScratchFolder folder("morlavix-bench-start");
  return folder;
}

// The probe prints the moment its first title frame was presented.
void BM_StartupToTitleFrame(benchmark::State& state) {
  const std::vector<std::string> args{MORLAVIX_TITLE_PROBE, Folder().Path()};
  std::string output;
  for (auto _ : state) {
    const int64_t start = MonotonicNs();
    if (!Run(args, &output) || output.empty()) {
      state.SkipWithError("the title probe did not show a frame");
      break;
    }
    state.SetIterationTime(static_cast<double>(std::stoll(output) - start) * 1e-9);
  }
}
BENCHMARK(BM_StartupToTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Beyond the first frame this also loads the game music and ends the process.
void BM_StartupReplayTitleOnly(benchmark::State& state) {
  const std::string script = Folder().Path() + "/title-only.keys";
  std::ofstream(script) << "title 1\n";
  const std::vector<std::string> args{MORLAVIX_REPLAY, "--dir", Folder().Path(), script};
  std::string output;
  for (auto _ : state) {
    const int64_t start = MonotonicNs();
    if (!Run(args, &output)) {
      state.SkipWithError("morlavix-replay failed");
      break;
    }
    state.SetIterationTime(static_cast<double>(MonotonicNs() - start) * 1e-9);
  }
}
BENCHMARK(BM_StartupReplayTitleOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

// The switch probe prints "switch_ms" among its figures: S seen to the first pass presented.
void BM_SwitchToFirstPass(benchmark::State& state) {
  const std::vector<std::string> args{MORLAVIX_SWITCH_PROBE, Folder().Path()};
  std::string output;
  for (auto _ : state) {
    const size_t at = Run(args, &output) ? output.find("switch_ms ") : std::string::npos;
    if (at == std::string::npos) {
      state.SkipWithError("the switch probe did not reach play");
      break;
    }
    state.SetIterationTime(std::stod(output.substr(at + 10)) * 1e-3);
  }
}
BENCHMARK(BM_SwitchToFirstPass)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
