#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/core/scene.h"

namespace engine {

AudioSource::~AudioSource() { stop(); }

AudioDevice* AudioSource::device() const { return scene().context().audio; }

void AudioSource::play() {
  ++playCount_;
  AudioDevice* audio = device();
  if (audio && voice_ > 0) audio->stop(voice_);
  voice_ = -1;
  // As on the platforms the game knows, a hidden or disabled source stays silent.
  if (!audio || !isActiveAndEnabled()) return;
  if (stream) {
    stream->rewind();
    voice_ = audio->startStream([s = stream](float* out, int frames) { s->render(out, frames); }, group,
                                volume, pitch);
  } else if (clip) {
    voice_ = audio->start(clip, volume, pitch, loop, group);
  }
  appliedVolume_ = volume;
  appliedPitch_ = pitch;
}

void AudioSource::stop() {
  AudioDevice* audio = device();
  if (audio) {
    if (voice_ > 0) audio->stop(voice_);
    for (int shot : oneShots_) audio->stop(shot);
  }
  voice_ = -1;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const AudioDevice* audio = device();
  return audio && voice_ > 0 && audio->isPlaying(voice_);
}

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale) {
  AudioDevice* audio = device();
  if (!audio || !oneShot || !isActiveAndEnabled()) return;
  std::erase_if(oneShots_, [audio](int shot) { return !audio->isPlaying(shot); });
  if (const int shot = audio->start(std::move(oneShot), volume * volumeScale, pitch, false, group); shot > 0)
    oneShots_.push_back(shot);
}

void AudioSource::lateUpdate() {
  // Volume and pitch are plain fields the game writes while a sound plays (the rising
  // count-up tick): hand changes to the playing voice once per frame.
  if (voice_ <= 0 || (volume == appliedVolume_ && pitch == appliedPitch_)) return;
  if (AudioDevice* audio = device()) {
    audio->setVoiceVolume(voice_, volume);
    audio->setVoicePitch(voice_, pitch);
  }
  appliedVolume_ = volume;
  appliedPitch_ = pitch;
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
