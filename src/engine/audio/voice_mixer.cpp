/*
 * Keeps the voices in order of starting and sums them into output blocks. `render` pulls one value
 * per frame from each voice through `next`, which interpolates between two source samples and
 * moves the position on by the pitch. Clips are read in place, while streams go through a buffer
 * that `refill` tops up from the generator. A one-shot that reaches its end is only marked there,
 * and `render` removes it after the mixing loop.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Samples a stream makes per call of its generator.
constexpr std::size_t kStreamBlock = 512;

float clampPitch(float pitch) { return std::clamp(pitch, VoiceMixer::kMinPitch, VoiceMixer::kMaxPitch); }

}  // namespace

VoiceMixer::Voice* VoiceMixer::find(int voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::find(int voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

bool VoiceMixer::makeRoom() {
  if (voices_.size() < static_cast<std::size_t>(kMaxVoices)) return true;
  // New voices go to the back, so the first match is the oldest one-shot. Loops and streams are
  // never evicted; when they fill all the slots the new voice is refused.
  const auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& v) { return v.clip && !v.loop; });
  if (oldest == voices_.end()) return false;
  voices_.erase(oldest);
  return true;
}

int VoiceMixer::start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) {
  // The clip is checked before `makeRoom`, so a request that fails anyway does not cut off a
  // playing one-shot.
  if (!clip || clip->samples.empty() || !makeRoom()) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.volume = volume;
  v.pitch = clampPitch(pitch);
  v.loop = loop;
  v.group = group;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

int VoiceMixer::startStream(AudioDevice::Generator generator, MixerGroup group, float volume, float pitch) {
  if (!generator || !makeRoom()) return 0;
  Voice v;
  v.id = nextId_++;
  v.generator = std::move(generator);
  // Room for the unplayed tail plus a block at the highest pitch, made here and not on the
  // audio thread.
  v.buffer.reserve(4 * kStreamBlock);
  v.volume = volume;
  v.pitch = clampPitch(pitch);
  v.group = group;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void VoiceMixer::stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::endOneShots() {
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && !v.generator; });
}

bool VoiceMixer::isPlaying(int voice) const {
  const Voice* v = find(voice);
  return v && !v->finished;
}

void VoiceMixer::setVolume(int voice, float volume) {
  if (Voice* v = find(voice)) v->volume = volume;
}

void VoiceMixer::setPitch(int voice, float pitch) {
  if (Voice* v = find(voice)) v->pitch = clampPitch(pitch);
}

float VoiceMixer::clipSample(const Voice& v, std::size_t index) {
  const AudioClip& c = *v.clip;
  const std::size_t size = c.samples.size();
  // The interpolation asks for one sample past the end: a loop wraps to its first sample so the
  // seam is smooth, a one-shot repeats its last.
  if (index < size) return c.level(index);
  return c.level(v.loop ? index % size : size - 1);
}

void VoiceMixer::refill(Voice& v, std::size_t index) {
  // Drop what has been played, keep the sample the interpolation still needs, make a block.
  const std::size_t keep = std::min(index, v.buffer.size());
  // With 512 samples and position 511.5, 511 are dropped, the last one becomes index 0 and the
  // position 0.5. At high pitch the position can lie beyond the buffer; then all of it goes and
  // the remainder carries into the new block.
  v.buffer.erase(v.buffer.begin(), v.buffer.begin() + static_cast<std::ptrdiff_t>(keep));
  v.position -= static_cast<double>(keep);
  const std::size_t old = v.buffer.size();
  v.buffer.resize(old + kStreamBlock, 0.0f);
  v.generator(v.buffer.data() + old, static_cast<int>(kStreamBlock));
}

float VoiceMixer::next(Voice& v) {
  auto index = static_cast<std::size_t>(v.position);
  const float frac = static_cast<float>(v.position - static_cast<double>(index));
  float a = 0.0f;
  float b = 0.0f;
  if (v.generator) {
    while (index + 1 >= v.buffer.size()) {
      refill(v, index);
      // `refill` has shifted the position, so the old index no longer fits the buffer.
      index = static_cast<std::size_t>(v.position);
    }
    a = v.buffer[index];
    b = v.buffer[index + 1];
  } else {
    a = clipSample(v, index);
    b = clipSample(v, index + 1);
  }
  v.position += v.pitch;
  if (v.clip) {
    // Wrapping keeps the fraction: in a loop of 100 samples, 99.5 plus a pitch of 1 becomes 0.5,
    // so the loop does not drift.
    const auto size = static_cast<double>(v.clip->samples.size());
    if (v.loop)
      v.position = std::fmod(v.position, size);
    else if (v.position >= size)
      v.finished = true;
  }
  return a + (b - a) * frac;
}

void VoiceMixer::render(float* out, int frames, int channels, const AudioMixer& mixer) {
  const auto total = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  std::fill(out, out + total, 0.0f);
  for (Voice& v : voices_) {
    const float gain = v.volume * mixer.gain(v.group);
    for (int f = 0; f < frames && !v.finished; ++f) {
      const float s = next(v) * gain;
      for (int c = 0; c < channels; ++c) out[f * channels + c] += s;
    }
  }
  // Erased only now, since removing a voice inside the loop above would invalidate its iteration.
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
  // Clamping waits for the full sum, as voices of opposite sign may bring it back into range.
  for (std::size_t i = 0; i < total; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
