#pragma once
// A stream: sound made while it plays (the synthesised music), pulled by the audio device
// a block at a time instead of being held as a clip.

#include <memory>

namespace engine {

/// Mono samples at `AudioClip::kSampleRate`, made on demand.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  /// Writes the next `frames` samples (−1..1) into `out`. Called on the audio thread.
  virtual void render(float* out, int frames) = 0;
  /// Back to the beginning. Main thread, only while no voice plays this stream.
  virtual void rewind() = 0;
};

using AudioStreamPtr = std::shared_ptr<AudioStream>;

}  // namespace engine
