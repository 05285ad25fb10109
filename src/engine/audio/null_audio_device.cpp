/*
 * Issues voice ids from 1 upwards, with 0 for a start it refuses, and remembers just the loops and
 * streams, which sound until stop erases them.
 */
#include "engine/audio/null_audio_device.h"

namespace engine {

int NullAudioDevice::start(AudioClipPtr clip, float /*volume*/, float /*pitch*/, bool loop,
                           MixerGroup /*group*/) {
  // A refused start uses up no id, so startCount leaves it out.
  if (!clip || clip->samples.empty()) return 0;
  const int id = nextId_++;
  if (loop) sounding_.insert(id);
  return id;
}

int NullAudioDevice::startStream(Generator generator, MixerGroup /*group*/, float /*volume*/, float /*pitch*/) {
  if (!generator) return 0;
  const int id = nextId_++;
  sounding_.insert(id);
  return id;
}

void NullAudioDevice::stop(int voice) { sounding_.erase(voice); }

bool NullAudioDevice::isPlaying(int voice) const { return sounding_.count(voice) > 0; }

}  // namespace engine
