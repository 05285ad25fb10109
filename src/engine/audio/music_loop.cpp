/*
 * Turns a style into endless music by counting samples. The constructor fixes a one-bar pattern
 * from the seed, render derives the current sixteenth step from the sample counter, and beginStep
 * retriggers the lead, bass and hat voices when that step changes. The pattern repeats in each bar
 * while the chord under it moves through the progression.
 */
#include "engine/audio/music_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {
namespace {

constexpr int kStepsPerBar = 16;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
/// Every note fades in over this long, so retriggers never click.
constexpr float kAttack = 0.004f;

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> kPentatonic{0, 3, 5, 7, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

std::span<const int> scaleSteps(MusicScale scale) {
  switch (scale) {
    case MusicScale::Major: return kMajor;
    case MusicScale::Minor: return kMinor;
    case MusicScale::Pentatonic: return kPentatonic;
    case MusicScale::Dorian: return kDorian;
  }
  return kMinor;
}

}  // namespace

float MusicLoop::Voice::sample(Rng& noise) {
  // Long after its note a part is silent; stop before the envelope sinks into denormals.
  if (age > 30.0f * decay) return 0.0f;
  // The attack ramps over about 176 samples while the exponential decay already runs, so a note
  // peaks slightly below its level.
  const float envelope = std::min(1.0f, age / kAttack) * std::exp(-age / decay);
  const float s = Synth::oscillator(wave, phase, noise) * envelope * level;
  phase += static_cast<double>(hz / kRate);
  age += 1.0f / kRate;
  return s;
}

MusicLoop::MusicLoop(MusicStyle style) : style_(std::move(style)) {
  // An empty progression becomes one bar on the root, since beginStep takes the bar number modulo
  // its size.
  if (style_.progression.empty()) style_.progression.push_back(0);
  // Four steps make a beat: tempo 100 gives 44100 * 60 / 100 / 4 = 6615 samples a step.
  samplesPerStep_ = static_cast<double>(kRate) * 60.0 / std::max(1.0, static_cast<double>(style_.tempo)) / 4.0;
  // The pattern walks up and down the chord with a few rests; downbeats always sound.
  Rng rng(style_.seed);
  pattern_.resize(kStepsPerBar);
  for (int i = 0; i < kStepsPerBar; ++i)
    pattern_[i] = i % 4 == 0 ? rng.range(0, 3) : (rng.range(0, 5) == 0 ? -1 : rng.range(0, 6));
  lead_.wave = style_.leadWave;
  lead_.decay = style_.leadDecay;
  lead_.level = 0.22f * style_.volume;
  bass_.wave = style_.bassWave;
  bass_.decay = 0.35f;
  bass_.level = 0.38f * style_.volume;
  hat_.wave = Waveform::Noise;
  hat_.decay = 0.015f;
  hat_.level = style_.hats ? 0.06f * style_.volume : 0.0f;
  rewind();
}

void MusicLoop::rewind() {
  sample_ = 0;
  // No real step is -1, so the first sample rendered starts step 0.
  step_ = -1;
  noise_ = Rng(style_.seed);
  for (Voice* v : {&lead_, &bass_, &hat_}) {
    v->phase = 0.0;
    v->age = 1.0f;  // silent until its first note
  }
}

float MusicLoop::loopSeconds() const {
  return static_cast<float>(style_.progression.size()) * 4.0f * 60.0f / style_.tempo;
}

float MusicLoop::degreeNote(int degree) const {
  const std::span<const int> steps = scaleSteps(style_.scale);
  const int n = static_cast<int>(steps.size());
  // Rounds down for negative degrees too, so the index stays within the scale: with seven steps,
  // degree -1 gives octave -1 and index 6.
  const int octave = degree >= 0 ? degree / n : (degree - n + 1) / n;
  return static_cast<float>(style_.rootNote + 12 * octave + steps[degree - octave * n]);
}

void MusicLoop::beginStep(std::int64_t step) {
  const int inBar = static_cast<int>(step % kStepsPerBar);
  const auto bars = static_cast<std::int64_t>(style_.progression.size());
  const int chord = style_.progression[static_cast<std::size_t>((step / kStepsPerBar) % bars)];
  // Chord tones 0..5: root, third, fifth, then the same an octave up; the lead sits two
  // octaves over the bass.
  if (const int tone = pattern_[inBar]; tone >= 0) {
    // Stacks every other scale degree: chord 5 with tone 4 in a seven-note scale gives 5 + 2 + 7 =
    // 14, two octaves above the root.
    const int degree = chord + 2 * (tone % 3) + (tone / 3) * static_cast<int>(scaleSteps(style_.scale).size());
    lead_.hz = Synth::noteHz(degreeNote(degree) + 24.0f);
    lead_.age = 0.0f;
  }
  if (inBar == 0 || inBar == 8 || inBar == 14) {
    bass_.hz = Synth::noteHz(degreeNote(inBar == 14 ? chord + 4 : chord));
    bass_.age = 0.0f;
  }
  if (inBar % 4 == 2) hat_.age = 0.0f;
}

void MusicLoop::render(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Dividing the running count, not adding up rounded step lengths, keeps the beat from drifting
    // when a step is not a whole number of samples.
    const auto step = static_cast<std::int64_t>(static_cast<double>(sample_) / samplesPerStep_);
    if (step != step_) {
      step_ = step;
      beginStep(step);
    }
    out[i] = std::clamp(lead_.sample(noise_) + bass_.sample(noise_) + hat_.sample(noise_), -1.0f, 1.0f);
    ++sample_;
  }
}

}  // namespace engine
