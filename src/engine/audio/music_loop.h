#pragma once
// A generated music loop: a chord progression, one chord per bar, played as a bass line
// and a sixteenth-note arpeggio (with soft off-beat hats), all synthesised sample by sample
// on the audio thread. Tempo, key, scale and timbre make each map sound its own.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"

namespace engine {

/// The notes a loop draws from, as semitone steps above the key's root.
enum class MusicScale { Major, Minor, Pentatonic, Dorian };

/// Everything that shapes a loop. The same style always gives the same music.
struct MusicStyle {
  /// Beats per minute (a bar is four beats, an arpeggio step a sixteenth).
  float tempo = 100.0f;
  /// MIDI note of the key's root, in the bass's octave (45 = A2).
  int rootNote = 45;
  MusicScale scale = MusicScale::Minor;
  /// Scale degrees (0 = root) of the chords, one bar each; the loop is this many bars.
  std::vector<int> progression{0, 5, 2, 6};
  Waveform leadWave = Waveform::Triangle;
  Waveform bassWave = Waveform::Sine;
  /// Decay of each arpeggio note, seconds (short: plucked, long: ringing).
  float leadDecay = 0.18f;
  /// Overall level, 0..1.
  float volume = 0.6f;
  bool hats = true;
  /// Picks the arpeggio's pattern.
  std::uint64_t seed = 1;
};

/// A stream that plays a style's loop for ever. Build on the main thread; once playing,
/// only the audio thread touches it.
class MusicLoop : public AudioStream {
 public:
  explicit MusicLoop(MusicStyle style);

  void render(float* out, int frames) override;
  void rewind() override;

  const MusicStyle& style() const { return style_; }
  /// Length of one pass of the progression, seconds.
  float loopSeconds() const;

 private:
  /// One synthesised part: an oscillator with a decaying envelope, retriggered per note.
  struct Voice {
    Waveform wave = Waveform::Sine;
    double phase = 0.0;
    float hz = 0.0f;
    float age = 1.0f;  // seconds since the note began
    float decay = 0.1f;
    float level = 0.0f;
    float sample(Rng& noise);
  };
  void beginStep(std::int64_t step);
  /// MIDI note of scale degree `degree` (may pass the octave) above the root.
  float degreeNote(int degree) const;

  MusicStyle style_;
  std::vector<int> pattern_;  // per sixteenth: chord tone 0..5, or −1 for a rest
  double samplesPerStep_ = 0.0;
  std::int64_t sample_ = 0;
  std::int64_t step_ = -1;
  Voice lead_;
  Voice bass_;
  Voice hat_;
  Rng noise_{1};
};

}  // namespace engine
