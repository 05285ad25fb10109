#include "maps/map_points.h"

#include <gtest/gtest.h>

#include "maps/goal_corridor.h"
#include "maps/goal_room.h"

namespace blobfall {
namespace {

TEST(MapPoints, CandidatesSkipRepeatsPolesAndTheFieldEdge) {
  // Poles at (-9, 1.5), (-6, 1.5) and (-3, 1.5): (-7.5, 1.5) lies between the first two.
  const std::vector<MapPoint> poles = {{-9.0f, 1.5f}, {-6.0f, 1.5f}, {-3.0f, 1.5f}, {-6.0f, -1.5f}};
  const CandidatePoints points = findCandidatePoints(poles);
  EXPECT_FALSE(contains(points.midpoints, MapPoint{-7.5f, 1.5f}));
  EXPECT_FALSE(contains(points.midpoints, MapPoint{-6.0f, 1.5f}));  // between the outer two: a pole
  const std::vector<MapPoint> expected = {{-7.5f, 0.0f}, {-4.5f, 1.5f}, {-6.0f, 0.0f}, {-4.5f, 0.0f}};
  EXPECT_EQ(points.midpoints, expected);
  EXPECT_EQ(points.yList, (std::vector<float>{0.0f, 1.5f}));
  EXPECT_EQ(points.xList, (std::vector<float>{-7.5f, -4.5f, -6.0f}));
  // The right edge likewise: poles at 6 and 9 leave nothing between them.
  EXPECT_EQ(findCandidatePoints({{6.0f, 1.5f}, {9.0f, 1.5f}}).midpoints, std::vector<MapPoint>{});
}

TEST(MapPoints, APoleBesideAMidpointHoldsItLevelOtherwiseTheProbeTilts) {
  const std::vector<MapPoint> poles = {{0.0f, 1.5f}, {3.0f, -20.0f}};
  EXPECT_TRUE(IsTouchingPole(poles, {1.5f, 1.5f}, 1.5f));   // poles at both sides
  EXPECT_TRUE(IsTouchingPole(poles, {4.5f, 9.0f}, 1.5f));   // any height counts
  EXPECT_FALSE(IsTouchingPole(poles, {0.75f, 1.5f}, 1.5f));
  // The probe sits at (x + 0.943, y + 1.393).
  EXPECT_EQ(FindRotationNeeded({{1.0f, 1.4f}}, {0.0f, 0.0f}, 1.5f), 58.5f);
  EXPECT_EQ(FindRotationNeeded({{1.2f, 1.4f}}, {0.0f, 0.0f}, 1.5f), -58.5f);
}

TEST(MapPoints, TheClosestPointSkipsItselfAndTiesGoToTheLater) {
  const std::vector<MapPoint> list = {{0.0f, 0.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 3.0f}};
  EXPECT_EQ(FindClosestPoint({0.0f, 0.0f}, list), (MapPoint{-1.0f, 0.0f}));
  EXPECT_EQ(FindClosestPoint({5.0f, 5.0f}, {{5.0f, 5.0f}}), (MapPoint{0.0f, 0.0f}));
}

TEST(MapPoints, TheCorridorRunsFromTheGoalToTheNearestOpenEdge) {
  // A 5 by 5 lattice of candidates one unit apart; the goal on the bottom row.
  CandidatePoints points;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) points.midpoints.push_back({static_cast<float>(x), static_cast<float>(y)});
  points.xList = points.yList = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
  engine::Rng rng(3);
  std::vector<MapPoint> paths;
  GenerateGoalPath({{1.0f, 0.0f}}, points, 0, paths);
  EXPECT_TRUE(paths.empty());
  DoubleCheckGoalPath({{1.0f, 0.0f}}, points, rng, paths);
  // The nearest edge point off the bottom row is (0, 1); everything nearer to it than the goal.
  EXPECT_TRUE(contains(paths, MapPoint{0.0f, 1.0f}));
  EXPECT_TRUE(contains(paths, MapPoint{0.0f, 2.0f}));
  EXPECT_FALSE(contains(paths, MapPoint{1.0f, 0.0f}));
  EXPECT_FALSE(contains(paths, MapPoint{3.0f, 3.0f}));
  GenerateGoalPath({{1.0f, 0.0f}}, points, 2, paths);
  EXPECT_TRUE(contains(paths, MapPoint{1.0f, 1.0f}));  // the last of the three nearest
  EXPECT_FALSE(contains(paths, MapPoint{2.0f, 0.0f}));
}

TEST(GoalRoom, GoalsSideBySideFitButNotOneOverAnothersMouth) {
  const GoalRoom room{{2.9f, 1.3f}, 1.5f};
  const std::vector<PlacedGoal> placed = {{{1.5f, -6.0f}, 0.0f}};
  EXPECT_FALSE(crowdsGoals(room, {4.5f, -6.0f}, 0.0f, placed));
  EXPECT_TRUE(crowdsGoals(room, {1.5f, -3.5f}, 0.0f, placed));   // over its opening
  EXPECT_TRUE(crowdsGoals(room, {1.5f, -8.5f}, 0.0f, placed));   // its mouth under the bucket
  EXPECT_FALSE(crowdsGoals(room, {1.5f, -9.0f}, 0.0f, placed));
  EXPECT_TRUE(crowdsGoals(room, {3.0f, -4.75f}, -58.5f, placed));
  EXPECT_FALSE(crowdsGoals({}, {1.5f, -6.0f}, 0.0f, placed));
}

}  // namespace
}  // namespace blobfall
