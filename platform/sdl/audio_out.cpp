// Sound output on SDL: a device whose callback pulls from the shared mixer.
#include <SDL.h>

#include <string>

#include "audio.h"
#include "backend.h"
#include "platform.h"
#include "sdl_parts.h"

namespace {

SDL_AudioDeviceID device = 0;

void Fill(void*, Uint8* stream, int bytes) {
  audio::Mix(reinterpret_cast<int16_t*>(stream), bytes / (2 * audio::kChannels));
}

}  // namespace

namespace backend {

bool OpenAudio(int rate, int channels) {
  if (device != 0) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Report(std::string("no sound output: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  want.callback = Fill;
  // No allowed changes: SDL converts to whatever the hardware takes.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    Report(std::string("no sound output: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

}  // namespace backend

namespace sdl {

void CloseAudioOutput() {
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
}

}  // namespace sdl
