/*
 * Decides the window's opening size and stores the size it is left at. An explicit size or a
 * screenshot run neither reads nor changes the stored one.
 */
#include "app/window_size.h"

#include "engine/store/preference_store.h"

namespace blobfall {
namespace {

// Both limits are themselves allowed.
bool usable(PixelSize size) {
  const auto fits = [](int side) { return side >= kSmallestWindowSide && side <= kLargestWindowSide; };
  return fits(size.width) && fits(size.height);
}

}  // namespace

bool remembersWindowSize(const CommandLine& options) { return !options.window && !options.screenshot; }

PixelSize startingWindowSize(const CommandLine& options, const engine::PreferenceStore& prefs) {
  if (options.window) return *options.window;
  if (!remembersWindowSize(options)) return kDefaultWindowSize;
  const PixelSize stored{prefs.getInt(kWindowWidthKey), prefs.getInt(kWindowHeightKey)};
  // One side out of range drops the pair, so a stored side is not mixed with a default one.
  return usable(stored) ? stored : kDefaultWindowSize;
}

void rememberWindowSize(engine::PreferenceStore& prefs, PixelSize size) {
  // An unusable size leaves the last good one stored.
  if (!usable(size)) return;
  if (prefs.getInt(kWindowWidthKey) != size.width) prefs.setInt(kWindowWidthKey, size.width);
  if (prefs.getInt(kWindowHeightKey) != size.height) prefs.setInt(kWindowHeightKey, size.height);
}

}  // namespace blobfall
