// Drives start-up, the title screen and the passes of the real game under a key script,
// printing the trace after every presented pass.
#include "replay.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game.h"
#include "headless.h"
#include "platform.h"
#include "trace.h"

namespace {

constexpr int kScriptKeys[] = {37, 38, 39, 40, 77, 80, 90};

// Names every presented frame: title-NNNNN.png on the title screen, then by pass.
struct FrameWriter {
  std::string dir;
  bool in_title = true;
  int title_frames = 0;
  int pass = 0;
  std::string fault;  // the first frame that could not be written, and why

  void Write(const uint32_t* pixels) {
    if (dir.empty() || !fault.empty()) return;
    char name[32];
    if (in_title) {
      std::snprintf(name, sizeof name, "title-%05d.png", ++title_frames);
    } else {
      std::snprintf(name, sizeof name, "pass-%05d.png", pass);
    }
    errno = 0;
    if (!headless::WritePng(dir + "/" + name, pixels, 640, 500)) {
      fault = dir + "/" + name + (errno ? std::string(": ") + std::strerror(errno) : "");
    }
  }

  // A frame that was not written stops the run before its pass is traced.
  bool Failed() const {
    if (fault.empty()) return false;
    std::fprintf(stderr, "morlavix-replay: cannot write %s\n", fault.c_str());
    return true;
  }
};

// A trace that cannot be written, to a full disk say, leaves the run without its use.
bool TraceFailed(std::FILE* out) {
  if (!std::ferror(out)) return false;
  std::fprintf(stderr, "morlavix-replay: cannot write the trace: %s\n", std::strerror(errno));
  return true;
}

}  // namespace

void HoldScriptKeys(const ScriptLine& line) {
  for (int code : kScriptKeys) headless::SetKey(code, false);
  headless::SetKey(83, false);
  for (int code : line.keys) headless::SetKey(code, true);
}

int RunReplay(const Script& script, const ReplayOptions& options, std::FILE* out) {
  if (chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "morlavix-replay: cannot enter %s: %s\n", options.dir.c_str(),
                 std::strerror(errno));
    return 2;
  }
  FrameWriter frames;
  frames.dir = options.frames_dir;
  headless::OnPresent([&frames](const uint32_t* pixels) { frames.Write(pixels); });
  if (script.title_frames < 0) {
    headless::SetKey(83, true);
  } else {
    headless::HoldKeyAfterFlips(83, script.title_frames);
  }

  Game g{};
  StartUp(g);
  TitleScreen(g);
  SwitchToPlay(g);
  frames.in_title = false;
  if (frames.Failed()) return 2;
  headless::TakeTexts();
  headless::TakeSounds();

  std::string line;
  const char* ending = nullptr;
  for (const ScriptLine& step : script.lines) {
    for (uint64_t i = 0; i < step.count && !ending; i++) {
      if (AppTerminate()) {
        ending = "close";
        break;
      }
      HoldScriptKeys(step);
      if (step.close) headless::PostClose();
      frames.pass++;
      PassEnd end = Pass(g);
      if (frames.Failed()) {
        std::fflush(out);
        return 2;
      }
      std::vector<headless::Text> texts = headless::TakeTexts();
      // The heads-up display's four texts close every pass that is not the last.
      if (end == PassEnd::kGoOn) texts.resize(texts.size() >= 4 ? texts.size() - 4 : 0);
      line.clear();
      AppendTraceLine(line, frames.pass, g, texts, headless::TakeSounds());
      std::fwrite(line.data(), 1, line.size(), out);
      if (TraceFailed(out)) return 2;
      if (end == PassEnd::kGameOver) ending = "gameover";
    }
    if (ending) break;
  }
  if (!ending) ending = AppTerminate() ? "close" : "script";
  std::fprintf(out, "{\"end\":\"%s\"}\n", ending);
  std::fflush(out);
  return TraceFailed(out) ? 2 : 0;
}
