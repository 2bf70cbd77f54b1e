// morlavix-replay [--dir DIR] [--frames OUTDIR] SCRIPT: the game on the headless back end,
// one JSON trace line per pass on stdout.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "replay.h"
#include "script.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: morlavix-replay [--dir DIR] [--frames OUTDIR] SCRIPT\n");
  return 2;
}

std::string Absolute(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  ReplayOptions options;
  std::string script_path;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if ((arg == "--dir" || arg == "--frames") && i + 1 < argc) {
      (arg == "--dir" ? options.dir : options.frames_dir) = argv[++i];
    } else if (script_path.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      script_path = arg;
    } else {
      return Usage();
    }
  }
  if (script_path.empty()) return Usage();

  std::string text;
  if (script_path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(script_path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "morlavix-replay: cannot read %s\n", script_path.c_str());
      return 2;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
  }
  Script script;
  std::string error;
  if (!ParseScript(text, script, error)) {
    std::fprintf(stderr, "morlavix-replay: %s: %s\n", script_path.c_str(), error.c_str());
    return 2;
  }
  if (!options.frames_dir.empty()) options.frames_dir = Absolute(options.frames_dir);
  return RunReplay(script, options, stdout);
}
