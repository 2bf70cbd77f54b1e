// The real window under a private Xvfb: opens at (32, 32) with a 640 x 500 client area, its
// title and no minimise or maximise box, presents without vsync, shows the presented frame,
// reads keys sent with xdotool, and closes. Waits end on what they wait for; their deadlines
// only catch a hang.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sdl_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define MORLAVIX_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORLAVIX_LSAN 1
#endif
#endif
#ifdef MORLAVIX_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// An X server of our own; -displayfd lets it pick a display number nobody uses, -noreset
// keeps it from restarting (and refusing clients meanwhile) when a client disconnects.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    log_ = testing::TempDir() + "morlavix_xvfb_" + std::to_string(getpid()) + ".log";
    pid_ = fork();
    if (pid_ == 0) {
      // Should the test die (the watchdog), the server goes too, and with it any message
      // box SDL forked to show.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (log >= 0) dup2(log, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "800x600x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    std::remove(log_.c_str());  // now, so that a test killed later leaves nothing behind
  }

  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  const std::string& display() const { return display_; }
  const std::string& log() const { return log_; }

 private:
  pid_t pid_ = -1;
  std::string display_, log_;
};

// Mesa's GL driver keeps what its set-up and first draw allocate in its own data, unmapped
// with the driver at shutdown; LeakSanitizer would then report those blocks as ours.
class IgnoreDriverLeaks {
 public:
#ifdef MORLAVIX_LSAN
  IgnoreDriverLeaks() { __lsan_disable(); }
  ~IgnoreDriverLeaks() { __lsan_enable(); }
#else
  IgnoreDriverLeaks() {}  // user-provided, so the guard is not an unused variable
#endif
};

// Runs a shell command on our display; gives its output without the last line break, or
// "FAILED" when it fails.
std::string Shell(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "FAILED";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return pclose(pipe) == 0 ? out : "FAILED";
}

// How many 10 ms polls a wait gets: a minute, reached only by a hang however busy the machine.
constexpr int kPolls = 6000;

// Takes messages until KeyDown(vkey) reads `held`.
bool KeyBecomes(int vkey, bool held) {
  for (int i = 0; i < kPolls; ++i) {
    if ((KeyDown(vkey) != 0) == held) return true;
    backend::SleepMs(10);
  }
  return false;
}

// The first top-level window titled Morlavix, waiting for one; "" if none came. xwininfo, since
// xdotool's search misses SDL's message box (its name is UTF-8 only).
std::string FindWindow() {
  for (int i = 0; i < kPolls; ++i) {
    const std::string found =
        Shell("xwininfo -root -tree | awk '/^ +0x[0-9a-f]+ \"Morlavix\":/ {print $1; exit}'");
    if (found != "FAILED" && !found.empty()) return found;
    backend::SleepMs(10);
  }
  return "";
}

bool CloseRequested() {
  for (int i = 0; i < kPolls; ++i) {
    if (AppTerminate() != 0) return true;
    backend::SleepMs(10);
  }
  return false;
}

// Four quadrants of distinct colours, the alpha byte zero throughout: the screen must ignore it.
std::vector<uint32_t> Pattern() {
  std::vector<uint32_t> frame(640 * 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 640; ++x)
      frame[y * 640 + x] =
          y < 250 ? (x < 320 ? 0xff0000 : 0x00ff00) : (x < 320 ? 0x0000ff : 0xffffff);
  }
  return frame;
}

// The client area as the X server shows it: 640 x 500 RGB bytes taken at the desktop's
// (32, 32), read straight from the pipe so no file is left should the test be killed.
std::vector<uint8_t> Screenshot() {
  std::FILE* pipe =
      popen("import -window root -crop 640x500+32+32 +repage -depth 8 rgb:- 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  std::vector<uint8_t> shot;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    shot.insert(shot.end(), buffer, buffer + got);
  return pclose(pipe) == 0 ? shot : std::vector<uint8_t>{};
}

uint32_t Rgb(const std::vector<uint8_t>& shot, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * 640 + x) * 3;
  return static_cast<uint32_t>(shot[at] << 16 | shot[at + 1] << 8 | shot[at + 2]);
}

// Where the X server has the window, and that its size is fixed.
void ExpectPlacedAt32And32WithAFixedSize() {
  const std::string info = Shell("xwininfo -name Morlavix");
  EXPECT_NE(info.find("Absolute upper-left X:  32\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Absolute upper-left Y:  32\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Width: 640\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: 500\n"), std::string::npos) << info;
  // Not resizable: the size hints pin the size.
  const std::string hints = Shell("xprop -name Morlavix WM_NORMAL_HINTS");
  EXPECT_NE(hints.find("minimum size: 640 by 500"), std::string::npos) << hints;
  EXPECT_NE(hints.find("maximum size: 640 by 500"), std::string::npos) << hints;
  // Functions move (4) and close (32); decorations border (2), title (8) and menu (16).
  EXPECT_EQ(Shell("xprop -name Morlavix _MOTIF_WM_HINTS"),
            "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0");
}

bool ShowsCorners(const std::vector<uint8_t>& shot) {
  return shot.size() == 640u * 500 * 3 && Rgb(shot, 0, 0) == 0xff0000u &&
         Rgb(shot, 639, 499) == 0xffffffu;
}

// Presents the frame until the screen shows it: the window maps in its own time.
void ExpectPatternOnScreen(const std::vector<uint32_t>& frame) {
  std::vector<uint8_t> shot;
  for (int i = 0; i < kPolls / 10 && !ShowsCorners(shot); ++i) {
    backend::Present(frame.data(), 640, 500);
    backend::PumpEvents();
    backend::SleepMs(100);
    shot = Screenshot();
  }
  ASSERT_EQ(shot.size(), 640u * 500 * 3);
  EXPECT_EQ(Rgb(shot, 0, 0), 0xff0000u);
  EXPECT_EQ(Rgb(shot, 639, 0), 0x00ff00u);
  EXPECT_EQ(Rgb(shot, 0, 499), 0x0000ffu);
  EXPECT_EQ(Rgb(shot, 639, 499), 0xffffffu);
  EXPECT_EQ(Rgb(shot, 319, 249), 0xff0000u);
  EXPECT_EQ(Rgb(shot, 320, 250), 0xffffffu);
}

void ExpectKeysFromXdotool() {
  const std::string window = FindWindow();
  ASSERT_NE(window, "");
  ASSERT_NE(Shell("xdotool windowfocus --sync " + window), "FAILED");
  for (int i = 0; i < 50; ++i) {  // the focus change releases every key: take it first
    backend::PumpEvents();
    backend::SleepMs(10);
  }
  Shell("xdotool keydown s");
  EXPECT_TRUE(KeyBecomes(83, true));
  Shell("xdotool keydown Left");
  EXPECT_TRUE(KeyBecomes(37, true));
  Shell("xdotool keyup s keyup Left");
  EXPECT_TRUE(KeyBecomes(83, false));
  EXPECT_TRUE(KeyBecomes(37, false));
  Shell("xdotool key alt+F4");
  EXPECT_TRUE(CloseRequested());
}

// The fatal message box, under the window's title, until someone presses Return. It is
// shown from a child process: SDL forks to show it, and a fork from a thread of ours could
// take along a pipe of Shell's and never let it end.
void ExpectFatalBox() {
  const pid_t box = fork();
  if (box == 0) {
    backend::ShowFatal("sounds/given.wav: no such file");
    _exit(0);
  }
  const std::string shown = FindWindow();
  EXPECT_NE(shown, "") << "no message box";
  if (!shown.empty()) Shell("xdotool key --window " + shown + " Return");
  int status = -1;
  waitpid(box, &status, 0);
  EXPECT_EQ(status, 0);
}

using SdlWindowSmoke = SdlTest;

TEST_F(SdlWindowSmoke, OpensShowsReadsKeysAndCloses) {
  Watchdog dog(600);  // past every wait's own deadline: only a wait that never returns
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start; see " << server.log();
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);

  AppTitle("Morlavix");
  const std::vector<uint32_t> frame = Pattern();
  {
    IgnoreDriverLeaks first_draws;  // the renderer is made on a hidden window, then shown
    // Asked for by the environment, and still not given.
    setenv("SDL_RENDER_VSYNC", "1", 1);
    ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
    unsetenv("SDL_RENDER_VSYNC");
    ExpectNoVsync();
    ExpectPatternOnScreen(frame);
  }
  ExpectPlacedAt32And32WithAFixedSize();
  ExpectKeysFromXdotool();

  backend::Shutdown();
  EXPECT_EQ(Shell("xwininfo -name Morlavix"), "FAILED") << "the window is still there";
  ExpectFatalBox();
  // No box where nobody could see it: a display is there, but the driver is dummy.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  backend::ShowFatal("not shown");
}

}  // namespace
