#pragma once
// Generated sounds: every effect of the game is built from a few tones (a waveform, a pitch
// sweep, an ADSR envelope, optionally a sweeping low-pass), so no sound file is needed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Rng;

/// The shape of one oscillator cycle.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1. The release ends the tone.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.08f;

  /// The level at `t` seconds into a tone `seconds` long: 0 at both ends, at most 1.
  float level(float t, float seconds) const;
};

/// One tone of a sound.
struct Tone {
  Waveform wave = Waveform::Sine;
  /// Pitch at the start and at the end, in hertz; swept exponentially between them.
  float startHz = 440.0f;
  float endHz = 440.0f;
  /// Length in seconds, release included.
  float seconds = 0.2f;
  /// Peak level, 0..1.
  float volume = 0.5f;
  /// Where the tone starts within the sound, in seconds.
  float delay = 0.0f;
  Envelope envelope;
  /// A one-pole low-pass swept from `filterStartHz` to `filterEndHz`; 0 leaves it off.
  float filterStartHz = 0.0f;
  float filterEndHz = 0.0f;
};

/// Everything a sound is made from: the clip's name and its tones.
struct SoundRecipe {
  std::string name;
  std::vector<Tone> tones;
};

/// Builds the game's sounds as clips. Results depend only on the input (noise is seeded).
/// The recipes below are cheap; making their samples is not, so scenes ask the engine's
/// `SoundBank` for a clip rather than calling `build` themselves.
class Synth {
 public:
  /// Loudest sample of a built sound; mixes of tones are scaled down to it.
  static constexpr float kPeak = 0.9f;

  /// Mixes the recipe's tones into a new clip as long as the latest tone's end.
  static AudioClipPtr build(const SoundRecipe& recipe);

  /// A soft rising 'blop': a blob picked up.
  static SoundRecipe grab();
  /// Two bright notes: a coin collected.
  static SoundRecipe coin();
  /// A rising arpeggio with a swell: a colour power begins.
  static SoundRecipe powerIntro();
  /// Three quick rising notes: the multiplier goes up.
  static SoundRecipe multiplier();
  /// A short click: one step of a count-up.
  static SoundRecipe tick();
  /// A swell of filtered noise: something sweeps past.
  static SoundRecipe whoosh();
  /// A bright ringing chord: a count-up has reached its total.
  static SoundRecipe chime();

  /// One sample of `wave` at `phase` cycles (only the fraction counts); noise draws from `noise`.
  static float oscillator(Waveform wave, double phase, Rng& noise);
  /// The frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float noteHz(float midiNote);
};

}  // namespace engine
