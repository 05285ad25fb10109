/*
 * Maps a level number to map limits through plain thresholds; drawBlockAmount alone also consumes
 * a random number.
 */
#include "maps/level_rules.h"

#include "engine/core/random.h"

namespace blobfall {

GoalRule goalRuleFor(int level) {
  if (level <= 5) return GoalRule::LowestRow;
  if (level <= 50) return GoalRule::NotTopRows;
  return GoalRule::Anywhere;
}

bool hasFixedBlocks(int level) { return level == 1 || level == 2; }

bool isFixedBlock(int level, MapPoint m) {
  if (level == 1) return m.y == 1.5f && (m.x == 1.5f || m.x == -1.5f);
  if (level == 2) return m == MapPoint{1.5f, 1.5f};
  return false;
}

bool isFixedPole(int level, MapPoint centre) {
  // Exact comparison works because 1.5 and 3.0 are exact in binary; a pole authored slightly off
  // these values would join a group.
  if (level == 1) return centre == MapPoint{-3.0f, 1.5f} || centre == MapPoint{0.0f, 1.5f} || centre == MapPoint{3.0f, 1.5f};
  if (level == 2) return centre == MapPoint{0.0f, 1.5f} || centre == MapPoint{3.0f, 1.5f};
  return false;
}

bool forbidsFlatBlocks(int level) { return level >= 3 && level <= 5; }

// At level 0 and below nothing is drawn, so the shared random sequence does not advance.
int drawBlockAmount(int level, int current) {
  // Inclusive ranges; the shared source's integers are half-open.
  if (level <= 0) return current;
  if (level <= 5) return engine::Random::range(2, 5);
  if (level <= 10) return engine::Random::range(3, 8);
  if (level <= 20) return engine::Random::range(4, 13);
  if (level <= 40) return engine::Random::range(4, 18);
  return engine::Random::range(4, 50);
}

// The steps are uneven: a supply of 10 gives 1 move, 11 gives 4, 17 gives 5 and 30 gives 6.
int reserveMovesFor(int blockAmount) {
  if (blockAmount <= 4) return 0;
  if (blockAmount <= 10) return 1;
  if (blockAmount <= 16) return 4;
  if (blockAmount <= 29) return 5;
  return 6;
}

}  // namespace blobfall
