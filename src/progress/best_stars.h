#pragma once
// The best stars the player has won on each hand-made level, kept in the preference store
// under a key per level (the levels file's records keep a stars field that stays 0). The end
// screen of a won level raises it; the level select shows it.

#include <algorithm>

namespace blobfall {

/// Stars a level can win.
inline constexpr int kMostStars = 3;

/// A stored best held to 0 … 3, whatever the store holds.
constexpr int shownStars(int stored) { return std::clamp(stored, 0, kMostStars); }

}  // namespace blobfall
