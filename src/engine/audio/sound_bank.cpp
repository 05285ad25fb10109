/*
 * Turns a recipe into a string of its raw bytes and looks that up in a map of weak pointers,
 * building the clip only when no holder is left. Each build first sweeps out the expired entries,
 * so dropped sounds don't pile up.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>

namespace engine {
namespace {

// Everything a sound is made from, written out field by field.
std::string key(const SoundRecipe& recipe) {
  std::string key = recipe.name;
  key.push_back('\0');
  const auto put = [&key](float v) { key.append(reinterpret_cast<const char*>(&v), sizeof(v)); };
  // Floats go in bit for bit; a new `Tone` field must be added here, or recipes differing only in
  // it share one clip.
  for (const Tone& t : recipe.tones) {
    key.push_back(static_cast<char>(t.wave));
    for (float v : {t.startHz, t.endHz, t.seconds, t.volume, t.delay, t.envelope.attack, t.envelope.decay,
                    t.envelope.sustain, t.envelope.release, t.filterStartHz, t.filterEndHz})
      put(v);
  }
  return key;
}

}  // namespace

AudioClipPtr SoundBank::clip(const SoundRecipe& recipe) {
  std::string k = key(recipe);
  if (const auto it = made_.find(k); it != made_.end())
    if (AudioClipPtr held = it->second.lock()) return held;
  std::erase_if(made_, [](const auto& entry) { return entry.second.expired(); });
  AudioClipPtr clip = Synth::build(recipe);
  made_[std::move(k)] = clip;
  return clip;
}

std::size_t SoundBank::heldCount() const {
  return static_cast<std::size_t>(
      std::count_if(made_.begin(), made_.end(), [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace engine
