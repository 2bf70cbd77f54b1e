// Sleeping and ending the process: the same on every back end.
#include "backend.h"
#include "platform.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A message is one line on stderr, whatever it holds.
void PrintLine(const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void Delay(int ms) {
  if (ms > 0) backend::SleepMs(ms);
}

void End() {
  backend::Shutdown();
  std::exit(0);
}

void Fail(const std::string& message) {
  PrintLine(message);
  backend::ShowFatal(message);
  backend::Shutdown();
  std::exit(1);
}

void Report(const std::string& message) { PrintLine(message); }
