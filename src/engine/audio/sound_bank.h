#pragma once
// The clips the engine has synthesised, by recipe. A sound is the same every time it is made
// (its noise has a fixed seed), and scenes ask for the same few sounds over and over (every
// star of the end screen its ding, every level started from another all the sounds the last
// one held), so a recipe asked for again while anything still holds its clip gets that clip.
// What nobody holds any more is let go.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {

/// Hands out clips made from recipes, each made once while it is held. Main thread only.
class SoundBank {
 public:
  /// The clip of `recipe`: the one already handed out if anything still holds it, otherwise
  /// a new one (the same samples as before).
  AudioClipPtr clip(const SoundRecipe& recipe);
  /// Clips handed out and still held somewhere.
  std::size_t heldCount() const;

 private:
  std::unordered_map<std::string, std::weak_ptr<const AudioClip>> made_;
};

}  // namespace engine
