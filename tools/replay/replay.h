// Runs the real game on the headless back end under a key script and writes its trace.
#pragma once

#include <cstdio>
#include <string>

#include "script.h"

struct ReplayOptions {
  std::string dir = ".";   // stands in for the program's directory
  std::string frames_dir;  // empty: no frames written
};

// Holds exactly the keys of one script line (S released), for the passes it stands for.
void HoldScriptKeys(const ScriptLine& line);

// Returns the exit status: 0 after any ending ("gameover", "close", "script"); 2, with one
// line on stderr and no end line, when DIR cannot be entered, a frame cannot be written or
// the trace cannot be written to `out`.
int RunReplay(const Script& script, const ReplayOptions& options, std::FILE* out);
