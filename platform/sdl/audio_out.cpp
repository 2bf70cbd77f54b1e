// Sound output on SDL: a device whose callback pulls from the shared mixer.
#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "audio.h"
#include "backend.h"
#include "platform.h"
#include "sdl_parts.h"

namespace {

SDL_AudioDeviceID device = 0;
sdl::OutputFormat opened;

void Fill(void*, Uint8* stream, int bytes) {
  audio::Mix(reinterpret_cast<int16_t*>(stream), bytes / (2 * audio::kChannels));
}

void Unheard(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every step of a failed open on stderr; our one line says it all. SDL loads
// the library itself, so it is reached the same way (and left loaded for SDL to share), not
// linked: without ALSA there is nothing to silence.
void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(Unheard);
}

void NoOutput() {
  Report(std::string("no sound output: ") + SDL_GetError() + "; playing in silence");
}

}  // namespace

namespace backend {

bool OpenAudio(int rate, int channels) {
  if (device != 0) return true;
  SilenceAlsa();
  if (!sdl::Init(SDL_INIT_AUDIO)) {
    NoOutput();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  want.callback = Fill;
  // No allowed changes: SDL converts to whatever the hardware takes.
  SDL_AudioSpec got{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device == 0) {
    NoOutput();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  opened = {got.freq, got.channels, got.format};
  SDL_PauseAudioDevice(device, 0);
  return true;
}

}  // namespace backend

namespace sdl {

void CloseAudioOutput() {
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  opened = {};
}

OutputFormat AudioOutputFormat() { return opened; }

}  // namespace sdl
