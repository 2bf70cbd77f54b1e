// Control of the headless back end, for the replay tool, tests and benchmarks:
// a virtual clock, scripted keys, captured frames, texts and sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct Text {
  std::string text;
  float x, y;
};

struct Draw {
  std::string file;  // the image's file as loaded, "" for a handle no load returned
  float x, y;
  int cell;
  float scale_x, scale_y;  // the drawing scale in force
};

// Keys: held until released. The change is seen at the next KeyDown (as a message would be).
void SetKey(int vkey, bool down);
void ReleaseAllKeys();
// Key vkey reads as held once `flips` more frames have been presented (0: at once).
void HoldKeyAfterFlips(int vkey, int flips);
// A close request arrives now; the next AppTerminate reads it.
void PostClose();

// Virtual clock in ms since start; sleeps and waits advance it, never real time.
uint64_t Now();

// Every DrawText / PlaySound since the last call, in call order.
std::vector<Text> TakeTexts();
std::vector<std::string> TakeSounds();
// Every DrawImage since the last call, in call order, kept only while recording is on
// (off at start): a crowded pass draws hundreds, and most runs never look.
void RecordDraws(bool on);
std::vector<Draw> TakeDraws();

// The last presented frame, 640 x 500, 0xAARRGGBB.
const uint32_t* LastFrame();
int FramesPresented();
// Called after every Present with the frame just shown.
void OnPresent(std::function<void(const uint32_t* pixels)> hook);
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);

// Sound output: frames mixed in virtual time so far, and the peak absolute
// sample of what was mixed since the last call (a check that something played).
uint64_t SamplesMixed();
int TakePeak();

}  // namespace headless
