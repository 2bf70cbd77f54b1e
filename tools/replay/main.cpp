// morlavix-replay [--dir DIR] [--frames OUTDIR] SCRIPT: the game on the headless back end,
// one JSON trace line per pass on stdout.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "replay.h"
#include "script.h"

namespace {

// Every fault ends the same way: status 2 and one line saying what is wrong.
int Fault(const std::string& what) {
  std::fprintf(stderr, "morlavix-replay: %s\n", what.c_str());
  return 2;
}

int Usage(const std::string& what) {
  return Fault(what + "; usage: morlavix-replay [--dir DIR] [--frames OUTDIR] SCRIPT");
}

std::string Absolute(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

// Reads all of fd; a directory opens fine and only its read fails, so the read decides.
bool ReadAll(int fd, std::string& text) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
}

// The frames folder must exist and take files: the tool makes no folder of its own.
bool FramesFolderUsable(const std::string& dir, std::string& why) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISDIR(st.st_mode)) {
    why = std::strerror(ENOTDIR);
  } else if (access(dir.c_str(), W_OK | X_OK) != 0) {
    why = std::strerror(errno);
  } else {
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ReplayOptions options;
  std::string script_path;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--dir" || arg == "--frames") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage(arg + " needs a folder");
      (arg == "--dir" ? options.dir : options.frames_dir) = argv[++i];
    } else if (arg != "-" && arg.rfind("--", 0) == 0) {
      return Usage("unknown option '" + arg + "'");
    } else if (!script_path.empty()) {
      return Usage("a second SCRIPT '" + arg + "'");
    } else {
      script_path = arg;
    }
  }
  if (script_path.empty()) return Usage("no SCRIPT given");

  std::string text;
  bool from_stdin = script_path == "-";
  int fd = from_stdin ? 0 : open(script_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !ReadAll(fd, text)) {
    const char* why = std::strerror(errno);
    return Fault("cannot read " + (from_stdin ? std::string("standard input") : script_path) +
                 ": " + why);
  }
  if (!from_stdin) close(fd);
  Script script;
  std::string error;
  if (!ParseScript(text, script, error)) return Fault(script_path + ": " + error);

  if (!options.frames_dir.empty()) {
    std::string why;
    if (!FramesFolderUsable(options.frames_dir, why)) {
      return Fault("cannot write frames to " + options.frames_dir + ": " + why);
    }
    // Taken from where the tool was started, not from --dir.
    options.frames_dir = Absolute(options.frames_dir);
  }
  return RunReplay(script, options, stdout);
}
