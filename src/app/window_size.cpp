/*
 * Picks the opening size from the command line, the store or the default, and writes a size back;
 * both ways pass one range check.
 */
#include "app/window_size.h"

#include "engine/store/preference_store.h"
#include "play/preference_keys.h"

namespace blobfall {
namespace {

bool usable(PixelSize size) {
  const auto fits = [](int side) { return side >= kSmallestWindowSide && side <= kLargestWindowSide; };
  return fits(size.width) && fits(size.height);
}

}  // namespace

bool remembersWindowSize(const CommandLine& options) { return !options.window && !options.screenshot; }

PixelSize startingWindowSize(const CommandLine& options, const engine::PreferenceStore& prefs) {
  if (options.window) return *options.window;
  if (!remembersWindowSize(options)) return kDefaultWindowSize;
  const PixelSize stored{prefs.getInt(keys::kWindowWidth), prefs.getInt(keys::kWindowHeight)};
  // One side out of range rejects the pair, so a stored side is never combined with a default one.
  return usable(stored) ? stored : kDefaultWindowSize;
}

// Does not ask `remembersWindowSize`: the caller must, or a `--window` run would replace the
// player's size.
void rememberWindowSize(engine::PreferenceStore& prefs, PixelSize size) {
  if (!usable(size)) return;
  if (prefs.getInt(keys::kWindowWidth) != size.width) prefs.setInt(keys::kWindowWidth, size.width);
  if (prefs.getInt(keys::kWindowHeight) != size.height) prefs.setInt(keys::kWindowHeight, size.height);
}

}  // namespace blobfall
