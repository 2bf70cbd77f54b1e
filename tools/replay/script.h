// Key scripts for the replay tool: one line a pass, naming the keys held in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptLine {
  uint64_t count = 1;     // passes this line stands for ("N*")
  std::vector<int> keys;  // Windows virtual-key codes held through each pass
  bool close = false;     // a close request arrives during each pass
};

struct Script {
  int title_frames = -1;  // -1: S held at the first title test
  std::vector<ScriptLine> lines;
};

// Parses a whole script. On a fault returns false with `error` naming the line.
bool ParseScript(const std::string& text, Script& script, std::string& error);
