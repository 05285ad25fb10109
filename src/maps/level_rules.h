#pragma once
// What the level number changes in a generated map: where goals may stand, the fixed blocks
// and poles of the first two levels, the block supply and the corridor length.

#include "maps/map_points.h"

namespace blobfall {

/// Where a level lets goals stand.
enum class GoalRule {
  LowestRow,   // levels up to 5: the lowest row of candidate points
  NotTopRows,  // levels 6 to 50: anywhere but the rows at heights 4.0 and 2.75
  Anywhere,    // above 50
};
GoalRule goalRuleFor(int level);
/// Whether `m` may hold a goal under `rule`; `lowestRow` is only asked for by LowestRow.
template <class LowestRow>
bool goalAllowedAt(GoalRule rule, MapPoint m, LowestRow lowestRow) {
  switch (rule) {
    case GoalRule::LowestRow: return m.y == lowestRow();
    case GoalRule::NotTopRows: return m.y != 4.0f && m.y != 2.75f;
    case GoalRule::Anywhere: return true;
  }
  return false;
}

/// Levels 1 and 2 have their blocks at fixed points and ignore goals, supply and corridors.
bool hasFixedBlocks(int level);
/// On such a level: whether `m` is one of its fixed blocks.
bool isFixedBlock(int level, MapPoint m);
/// The poles that keep their place (never join a pole group) on levels 1 and 2.
bool isFixedPole(int level, MapPoint centre);
/// Levels 3 to 5 never have a block lying flat.
bool forbidsFlatBlocks(int level);
/// The block supply drawn from the shared random source; `current` for levels 0 and below.
int drawBlockAmount(int level, int current);
/// How often the short corridor step runs per goal for a block supply.
int reserveMovesFor(int blockAmount);

}  // namespace blobfall
