#pragma once
// The window's size from one run to the next: a run opens at the size the player last gave
// the window, kept in the preference store under keys of the game's own. Runs that ask for a
// size (`--window`) or take a screenshot open at a known size and leave the stored one alone.

#include <string_view>

#include "app/command_line.h"

namespace engine {
class PreferenceStore;
}

namespace blobfall {

/// The window of a first run, window units: the game's portrait shape at half a phone's size.
inline constexpr PixelSize kDefaultWindowSize{540, 960};

/// Whether this run opens at the stored size and stores the size it ends with.
bool remembersWindowSize(const CommandLine& options);
/// The size to open the window at: `--window`, else the stored size when this run remembers
/// and a usable size is stored, else the default.
PixelSize startingWindowSize(const CommandLine& options, const engine::PreferenceStore& prefs);
/// Stores `size` as the last windowed size (sizes out of range are not stored).
void rememberWindowSize(engine::PreferenceStore& prefs, PixelSize size);

}  // namespace blobfall
