#pragma once
// The procedural field's authored grid: where its poles stand and which rows make up the
// three pole groups. Columns are three units apart, so the largest blob (2.5 across) falls
// between two poles, and the candidate points between them hold the goals and blocks.

#include <vector>

#include "engine/core/math.h"

namespace blobfall {

/// Heights of the pole rows, bottom to top; the bottom row also has poles against the walls,
/// so the four midpoints between its five poles are the goal places of the early levels.
inline constexpr float kPoleRows[] = {-6.0f, -3.5f, -1.0f, 1.5f, 4.0f};

/// Every pole centre, row by row from the bottom, left to right.
std::vector<engine::Vec2> poleGridPositions();
/// Row heights per pole group: entry 0 the last group (top), 1 the second, 2 the first
/// (bottom); each entry's x is its lower row.
std::vector<engine::Vec2> poleGridFloors();

}  // namespace blobfall
