// The headless window: frames, texts, sounds and (on request) image draws are kept for the
// caller instead of shown or played; frames can be written out as PNG files to look at.
#include "backend.h"
#include "headless.h"
#include "internal.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <utility>
#include <vector>

namespace {

// Starts as 640 x 500 opaque black, so LastFrame points at a full frame before the first Present;
// each Present then resizes it to that frame's size.
std::vector<uint32_t> last_frame(640 * 500, 0xFF000000u);
int frames_presented = 0;
std::function<void(const uint32_t*)> present_hook;
std::vector<headless::Text> texts;
bool recording_draws = false;
std::vector<headless::Draw> draws;
std::vector<std::string> sounds;

}  // namespace

namespace backend {

// Accepts any title and size and always succeeds, since nothing is ever shown.
bool OpenWindow(const std::string&, int, int) { return true; }

// The caller's buffer must hold width * height pixels. The frame is stored and counted before
// FramePresented queues held-back keys. The hook gets the stored copy, which stays valid until the
// next Present.
void Present(const uint32_t* pixels, int width, int height) {
  // memcpy, not assign: GCC's AddressSanitizer copies memmove's bytes one at a time.
  last_frame.resize(static_cast<size_t>(width) * height);
  std::memcpy(last_frame.data(), pixels, last_frame.size() * sizeof(uint32_t));
  ++frames_presented;
  headless::internal::FramePresented();
  if (present_hook) present_hook(last_frame.data());
}

void NoteImage(const std::string& file, float x, float y, int cell, float scale_x, float scale_y) {
  // Only kept while recording is on; otherwise each draw is dropped at once.
  if (recording_draws) draws.push_back({file, x, y, cell, scale_x, scale_y});
}
// Texts and sounds are always kept, growing until the caller takes them.
void NoteText(const std::string& text, float x, float y) { texts.push_back({text, x, y}); }
void NoteSound(const std::string& file) { sounds.push_back(file); }

void ShowFatal(const std::string&) {}
void Shutdown() {}

}  // namespace backend

namespace headless {

// std::exchange hands over the gathered entries and leaves an empty vector, so each entry is
// returned by exactly one call.
std::vector<Text> TakeTexts() { return std::exchange(texts, {}); }
std::vector<std::string> TakeSounds() { return std::exchange(sounds, {}); }

void RecordDraws(bool on) {
  recording_draws = on;
  // Switching recording off also discards draws recorded but not yet taken.
  if (!on) draws.clear();
}
std::vector<Draw> TakeDraws() { return std::exchange(draws, {}); }

const uint32_t* LastFrame() { return last_frame.data(); }
int FramesPresented() { return frames_presented; }
void OnPresent(std::function<void(const uint32_t* pixels)> hook) { present_hook = std::move(hook); }

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // Volatile so its value survives a libpng error, which longjmps back to the setjmp below with ok
  // still false.
  volatile bool ok = false;
  if (info) {
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, file);
      // Writes 8-bit RGB and drops the alpha byte, so transparency is not kept in the file.
      png_set_compression_level(png, 1);  // frames are for looking at: speed over size
      png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
          // Splits 0xAARRGGBB by shifts, each cast keeping the low byte: 0xFF336699 gives red
          // 0x33, green 0x66, blue 0x99.
          row[x * 3] = static_cast<png_byte>(p >> 16);
          row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
          row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
      }
      png_write_end(png, nullptr);
      ok = true;
    }
  }
  // Reached on success and after a jump alike, so the file is closed on both paths; the result
  // needs both a finished write and a good fclose.
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

}  // namespace headless
