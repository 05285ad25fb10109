/*
 * Checks two level rules against tables of band edges: which rows goals may stand in, and how many
 * blocks a level draws. The first test compares single answers, the second the extremes of many
 * random draws.
 */
#include "maps/level_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"

namespace blobfall {
namespace {

TEST(LevelRules, GoalsKeepToTheLowestRowToFiveAndOffTheTopRowsToFifty) {
  const struct { int level; GoalRule rule; } cases[] = {
      {0, GoalRule::LowestRow},  {5, GoalRule::LowestRow},  {6, GoalRule::NotTopRows},
      {50, GoalRule::NotTopRows}, {51, GoalRule::Anywhere}, {150, GoalRule::Anywhere},
  };
  for (const auto& c : cases) EXPECT_EQ(goalRuleFor(c.level), c.rule) << "level " << c.level;
}

TEST(LevelRules, EachBandDrawsItsWholeBlockSupplyAndNoMore) {
  constexpr int kAuthored = 7;
  const struct { int level; int lowest; int highest; } bands[] = {
      {-2, kAuthored, kAuthored}, {0, kAuthored, kAuthored}, {1, 2, 4},   {5, 2, 4},   {6, 3, 7},  {10, 3, 7},
      {11, 4, 12},                {20, 4, 12},               {21, 4, 17}, {40, 4, 17}, {41, 4, 49}, {300, 4, 49},
  };
  engine::Random::seed(5);
  for (const auto& band : bands) {
    int lowest = 1000, highest = -1000;
    // The widest band, 4 to 49, has 46 values, so 600 draws leave little chance of missing an end,
    // and the fixed seed makes the outcome repeat.
    for (int i = 0; i < 600; ++i) {
      const int drawn = drawBlockAmount(band.level, kAuthored);
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
    }
    EXPECT_EQ(lowest, band.lowest) << "level " << band.level;
    EXPECT_EQ(highest, band.highest) << "level " << band.level;
  }
}

}  // namespace
}  // namespace blobfall
