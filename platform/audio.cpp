// Sound table and mixer (placeholder until decoding and mixing land): handles only, silence.
#include "audio.h"
#include "platform.h"

#include <cstring>

int LoadSound(const std::string&, int) { return 1; }
int PlaySound(int) { return 1; }
int ChannelPlaying(int) { return 0; }
void StopChannel(int) {}

namespace audio {
void Mix(int16_t* out, int frames) { std::memset(out, 0, sizeof(int16_t) * frames * kChannels); }
}  // namespace audio
