/*
 * Renders recipes into clips: `build` sizes one mono buffer, `addTone` sums each tone into it
 * sample by sample, and the peak is scaled down if needed. A tone's sample comes from
 * `oscillator`, passes the optional low-pass, then is multiplied by the volume and
 * `Envelope::level`. All tones of a build draw from one noise generator, so their order affects
 * the noise they get.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

/// Fixed noise seed: the same sound every time the game builds it.
constexpr std::uint64_t kNoiseSeed = 0x5EEDu;

// Negative times count as 0; 0.1 s gives 4410 samples at 44.1 kHz.
std::size_t sampleCount(float seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kRate));
}

/// Adds one tone into `out`, starting at its delay.
void addTone(const Tone& tone, std::vector<float>& out, Rng& noise) {
  const std::size_t begin = sampleCount(tone.delay);
  const std::size_t count = sampleCount(tone.seconds);
  // The sweep multiplies the pitch by `ratio` to the power of the elapsed share: from 220 to 640
  // Hz the midpoint is about 375 Hz, not 430. A start of 0 would divide by zero, so it gets a
  // ratio of 1.
  const float ratio = tone.startHz > 0.0f ? tone.endHz / tone.startHz : 1.0f;
  const bool filtered = tone.filterStartHz > 0.0f && tone.filterEndHz > 0.0f;
  double phase = 0.0;
  float lowpass = 0.0f;
  // Time runs so that the last sample falls on the tone's end, where the envelope is 0.
  const float step = count > 1 ? tone.seconds / static_cast<float>(count - 1) : 0.0f;
  for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
    const float t = static_cast<float>(i) * step;
    const float along = tone.seconds > 0.0f ? t / tone.seconds : 0.0f;
    float s = Synth::oscillator(tone.wave, phase, noise);
    // The phase is summed step by step because the pitch moves; computing it from `t` and the
    // current pitch would bend the sweep.
    phase += static_cast<double>(tone.startHz * std::pow(ratio, along) / kRate);
    if (filtered) {
      const float cutoff = tone.filterStartHz + (tone.filterEndHz - tone.filterStartHz) * along;
      // Share of the gap to the input closed per sample: about 0.055 at 400 Hz and 0.35 at 3000
      // Hz, so a higher cutoff follows the input faster.
      const float k = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoff / kRate);
      lowpass += (s - lowpass) * k;
      s = lowpass;
    }
    out[begin + i] += s * tone.volume * tone.envelope.level(t, tone.seconds);
  }
}

}  // namespace

// With attack 0.004, decay 0.05, sustain 0.4 and release 0.05, a tone of 0.08 s starts its release
// at 0.03 s, still in the decay at level 0.688, and is at 0.344 by 0.055 s. An attack, decay or
// release of 0 never reaches its own division, as the comparison before it fails or returns first.
float Envelope::level(float t, float seconds) const {
  if (t <= 0.0f || t >= seconds) return 0.0f;
  // The release starts from wherever attack and decay had got to, so short tones end softly.
  const auto ads = [this](float x) {
    if (x < attack) return x / attack;
    if (x < attack + decay) return 1.0f + (sustain - 1.0f) * (x - attack) / decay;
    return sustain;
  };
  const float releaseAt = std::max(0.0f, seconds - release);
  if (t < releaseAt) return ads(t);
  return ads(releaseAt) * (seconds - t) / (seconds - releaseAt);
}

float Synth::oscillator(Waveform wave, double phase, Rng& noise) {
  const auto p = static_cast<float>(phase - std::floor(phase));
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * (phase - std::floor(phase))));
    // Rises from -1 at the cycle's start to 1 at its middle, then falls back.
    case Waveform::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Square: return p < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw: return 2.0f * p - 1.0f;
    case Waveform::Noise: return noise.range(-1.0f, 1.0f);
  }
  return 0.0f;
}

// Twelve notes double the frequency, so note 81 gives 880 Hz.
float Synth::noteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

AudioClipPtr Synth::build(const SoundRecipe& recipe) {
  std::size_t length = 0;
  // The delay and the length are rounded separately, just as `addTone` does, so the buffer holds
  // the last sample of each tone.
  for (const Tone& tone : recipe.tones)
    length = std::max(length, sampleCount(tone.delay) + sampleCount(tone.seconds));
  std::vector<float> mix(length, 0.0f);
  Rng noise(kNoiseSeed);
  for (const Tone& tone : recipe.tones) addTone(tone, mix, noise);
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  // Only loud mixes are scaled: a peak of 1.2 multiplies every sample by 0.75, while quieter ones
  // keep their level. An empty or silent mix has peak 0 and skips the division.
  if (peak > kPeak)
    for (float& s : mix) s *= kPeak / peak;
  return AudioClip::fromLevels(recipe.name, mix);
}

SoundRecipe Synth::grab() {
  const Envelope soft{0.004f, 0.05f, 0.4f, 0.05f};
  return {"grab", {{Waveform::Sine, 220.0f, 640.0f, 0.12f, 0.7f, 0.0f, soft},
                   {Waveform::Triangle, 440.0f, 1280.0f, 0.08f, 0.12f, 0.0f, soft}}};
}

SoundRecipe Synth::coin() {
  const Envelope ping{0.002f, 0.04f, 0.5f, 0.03f};
  const Envelope ring{0.002f, 0.12f, 0.35f, 0.14f};
  return {"coin", {{Waveform::Square, noteHz(83), noteHz(83), 0.08f, 0.22f, 0.0f, ping},
                   {Waveform::Triangle, noteHz(83), noteHz(83), 0.08f, 0.3f, 0.0f, ping},
                   {Waveform::Square, noteHz(88), noteHz(88), 0.32f, 0.22f, 0.07f, ring},
                   {Waveform::Triangle, noteHz(88), noteHz(88), 0.32f, 0.3f, 0.07f, ring}}};
}

SoundRecipe Synth::powerIntro() {
  const Envelope pluck{0.004f, 0.08f, 0.5f, 0.08f};
  std::vector<Tone> tones;
  const float notes[] = {72, 76, 79, 84};  // C major, up an octave
  for (int i = 0; i < 4; ++i) {
    const float hz = noteHz(notes[i]);
    const float seconds = i == 3 ? 0.6f : 0.16f;
    tones.push_back({Waveform::Triangle, hz, hz, seconds, 0.45f, 0.1f * static_cast<float>(i), pluck});
  }
  // The swell lasts 0.9 s, ending together with the last note, which starts at 0.3 s and runs 0.6
  // s.
  tones.push_back({Waveform::Sine, 200.0f, 800.0f, 0.9f, 0.25f, 0.0f, {0.4f, 0.1f, 0.8f, 0.4f}});
  return {"powerIntro", tones};
}

SoundRecipe Synth::multiplier() {
  const Envelope blip{0.003f, 0.04f, 0.5f, 0.04f};
  std::vector<Tone> tones;
  const float notes[] = {76, 83, 88};
  for (int i = 0; i < 3; ++i) {
    const float hz = noteHz(notes[i]);
    tones.push_back({Waveform::Triangle, hz, hz * 1.02f, 0.1f, 0.5f, 0.06f * static_cast<float>(i), blip});
  }
  return {"multiplier", tones};
}

SoundRecipe Synth::tick() {
  const Envelope click{0.001f, 0.008f, 0.2f, 0.012f};
  return {"tick", {{Waveform::Sine, 1800.0f, 1500.0f, 0.025f, 0.5f, 0.0f, click},
                   {Waveform::Noise, 1.0f, 1.0f, 0.012f, 0.08f, 0.0f, click}}};
}

SoundRecipe Synth::whoosh() {
  // Noise ignores the phase, so the two pitches of 1 have no effect on the sound; the filter sweep
  // supplies the movement. Attack and decay end at 0.3 s, exactly where the release begins.
  Tone air{Waveform::Noise, 1.0f, 1.0f, 0.5f, 0.8f, 0.0f, {0.2f, 0.1f, 0.6f, 0.2f}};
  air.filterStartHz = 400.0f;
  air.filterEndHz = 3000.0f;
  return {"whoosh", {air}};
}

SoundRecipe Synth::chime() {
  const Envelope bell{0.002f, 0.15f, 0.35f, 0.3f};
  std::vector<Tone> tones;
  const float notes[] = {79, 84, 88};  // G, C, E: an open major chord
  for (int i = 0; i < 3; ++i) {
    const float hz = noteHz(notes[i]);
    tones.push_back({Waveform::Triangle, hz, hz, 0.7f, 0.4f, 0.03f * static_cast<float>(i), bell});
  }
  return {"chime", tones};
}

}  // namespace engine
