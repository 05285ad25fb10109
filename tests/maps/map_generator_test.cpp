#include "maps/map_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "maps/goal_room.h"
#include "maps/map_points.h"
#include "maps/procedural_fixture.h"
#include "play/bot_path_field.h"
#include "play/goal_creator2.h"
#include "progress/save_system.h"

namespace blobfall {
namespace {

using testing::ProceduralFixture;

MapPoint at(const engine::Handle<engine::SceneObject>& object) { return object->position().xy(); }

bool logged(const engine::LogCapture& log, const std::string& text) {
  const auto lines = log.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
}

// Whether a blob two units across, let go anywhere over the middle of the drop zone and
// squeezed as the bot plans it, has a way into `goal` that keeps its body off the other goals.
bool reachable(engine::Scene& scene, const engine::SceneObject& goal) {
  constexpr float kSqueezed = 0.8f;  // the bot's radius for such a blob where it must squeeze
  constexpr float kBody = 0.6f;      // half the height of the capsule a goal judges
  BotPathField field;
  field.build(scene, kSqueezed, goal.position().xy(), {&goal, kBody + 0.5f, 0.8f});
  for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
    if (field.reachable({x, 7.5f})) return true;
  return false;
}

// The rules every generated map keeps, level by level, over twenty seeds each.
TEST(MapGeneratorAcceptance, LevelRulesHoldOnEveryGeneratedMap) {
  for (int level : {1, 2, 3, 5, 6, 30, 51, 150})
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      ProceduralFixture f(level, seed);
      const MapGenerator& map = f.load();
      const float lowest = *std::min_element(map.candidates().yList.begin(), map.candidates().yList.end());
      ASSERT_EQ(map.goals().size(), 4u);
      EXPECT_LE(static_cast<int>(map.blocks().size()), level <= 2 ? 2 : map.blockAmount);
      for (const auto& block : map.blocks()) {
        const MapPoint p = at(block);
        EXPECT_TRUE(level != 1 || (p.y == 1.5f && std::abs(p.x) == 1.5f));
        EXPECT_TRUE(level != 2 || p == (MapPoint{1.5f, 1.5f}));
        EXPECT_TRUE(level <= 2 || !contains(map.goalPaths(), p));
        EXPECT_TRUE(level < 3 || level > 5 || block->rotation() != 0.0f);
      }
      EXPECT_TRUE(level != 2 || map.blocks().size() == 1u);
      f.showAllGroups();
      std::vector<PlacedGoal> placed;
      for (const auto& goal : map.goals()) {
        EXPECT_FALSE(crowdsGoals(map.goalRoom, at(goal), goal->rotation(), placed));
        placed.push_back({at(goal), goal->rotation()});
        const float y = at(goal).y;
        EXPECT_TRUE(level > 5 || y == lowest);
        EXPECT_TRUE(level < 6 || level > 50 || (y != 4.0f && y != 2.75f));
        EXPECT_TRUE(reachable(f.scene(), *goal)) << "goal at " << at(goal).x << ", " << y;
      }
    }
}

TEST(MapGenerator, StartSequenceReadsTheLevelAndAsksForTheSavedMap) {
  ProceduralFixture absent(0);
  absent.prefs().deleteKey("currlv");
  const MapGenerator& map = absent.load();
  EXPECT_EQ(map.level, 0);
  EXPECT_EQ(absent.prefs().getInt("ShouldLoadMap"), 1);
  EXPECT_EQ(map.blockAmount, 4);  // authored value kept
  EXPECT_EQ(map.mapReserveMoves, 0);

  ProceduralFixture second(2);
  second.prefs().setInt("ShouldLoadMap", 0);
  second.prefs().setInt("MapSetting", 2);
  engine::LogCapture log;
  second.load();
  EXPECT_EQ(second.prefs().getInt("ShouldLoadMap"), 0);
  EXPECT_TRUE(logged(log, "map setting: 2"));
}

TEST(MapGenerator, RulesFollowTheDrawnBlockSupply) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ProceduralFixture f(41, seed);
    const MapGenerator& map = f.load();
    ASSERT_GE(map.blockAmount, 4);
    ASSERT_LE(map.blockAmount, 49);
    const int expected = map.blockAmount <= 4 ? 0 : map.blockAmount <= 10 ? 1 : map.blockAmount <= 16 ? 4
                                                                           : map.blockAmount <= 29 ? 5 : 6;
    EXPECT_EQ(map.mapReserveMoves, expected);
    EXPECT_TRUE(map.allowFlatBlocks);
  }
  ProceduralFixture early(4);
  EXPECT_FALSE(early.load().allowFlatBlocks);
}

TEST(MapGenerator, PolesAlternateThePaletteAndGoalPostsKeepTheirColour) {
  ProceduralFixture f(6, 3);
  const MapGenerator& map = f.load();
  ASSERT_NE(map.selectedColor1(), map.selectedColor2());
  for (std::size_t i = 0; i < map.poles().size(); ++i) {
    const engine::SceneObject& pole = *map.poles()[i];
    const engine::Color c = pole.getComponent<engine::SpriteRenderer>()->color;
    if (contains(map.startPoleY(), pole.position().y) && pole.parent()->name() == "Tilemap") {
      EXPECT_NE(c, map.selectedColor1());
      EXPECT_NE(c, map.selectedColor2());
      continue;
    }
    EXPECT_EQ(c, i % 2 == 1 ? map.selectedColor2() : map.selectedColor1());
  }
}

TEST(MapGenerator, GoalsAreRegisteredAndTheirPostsStayOnTheTilemap) {
  ProceduralFixture f(3, 9);
  const MapGenerator& map = f.load();
  const GoalCreator2& creator = *f.scene().findAll<GoalCreator2>().front();
  EXPECT_TRUE(creator.goal_1 && creator.goal_2 && creator.goal_3 && creator.goal_4);
  EXPECT_EQ(creator.goal_1.get(), map.goals()[0].get());
  for (const auto& goal : map.goals()) EXPECT_EQ(goal->name(), "Goal(Clone)");
  // The bottom row holds the goals up to level 5: all its poles are goal posts.
  EXPECT_EQ(map.startPoleY(), (std::vector<float>{-6.0f}));
  auto groupOfRow = [](float y) -> std::string {
    if (y == -6.0f) return "Tilemap";
    if (y == -3.5f) return "First";
    return y == -1.0f ? "Second" : "Last";
  };
  for (const auto& pole : map.poles()) EXPECT_EQ(pole->parent()->name(), groupOfRow(pole->position().y));
  EXPECT_EQ(map.movingGroup(), 2);
}

TEST(MapGenerator, LevelOneKeepsItsMiddlePolesInPlace) {
  ProceduralFixture f(1, 4);
  const MapGenerator& map = f.load();
  for (const auto& pole : map.poles())
    EXPECT_TRUE(pole->position().y != 1.5f || pole->parent()->name() == "Tilemap");
  for (const auto& block : map.blocks()) EXPECT_EQ(block->parent()->name(), "Tilemap");
}

TEST(MapGenerator, GeneratingAgainReplacesTheMapAndSavesTheNewOne) {
  ProceduralFixture f(30, 5);
  MapGenerator& map = f.load();
  const engine::Handle<engine::SceneObject> oldGoal = map.goals().front();
  const std::vector<MapPoint> oldGoals = map.goalPositions();
  map.Generate();
  f.frames(1);
  EXPECT_FALSE(oldGoal);
  EXPECT_EQ(map.poles().size(), map.polePositions.size());
  EXPECT_EQ(map.goals().size(), 4u);
  EXPECT_NE(map.goalPositions(), oldGoals);
  const std::optional<Map> saved = SaveSystem(f.data()).LoadMap();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetAnim(), map.movingGroup());
  std::vector<MapPoint> savedGoals;
  for (const Vector3S& g : saved->GetGoals()) savedGoals.push_back({g.x, g.y});
  EXPECT_EQ(savedGoals, map.goalPositions());
}

TEST(MapGenerator, AnUnsetFloorAxisLeavesEverythingOnTheTilemap) {
  engine::LogCapture log;
  ProceduralFixture f(8, 2, [](engine::Scene& scene) { ProceduralFixture::generatorOf(scene).floorAxis.resize(2); });
  const MapGenerator& map = f.load();
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const engine::LogLine& l) {
                            return l.level == engine::LogLevel::Warning &&
                                   l.text == "FloorAxis count is: 2. Please set the floor axis!";
                          }),
            2);
  for (const auto* list : {&map.poles(), &map.blocks()})
    for (const auto& object : *list) EXPECT_EQ(object->parent()->name(), "Tilemap");
  EXPECT_EQ(map.movingGroup(), 0);
  EXPECT_TRUE(logged(log, "Map successfully saved!"));
}

TEST(MapGenerator, APaletteWithoutTwoDifferentColoursIsRefusedWithoutDrawing) {
  for (std::size_t count : {1u, 3u}) {
    engine::LogCapture log;
    ProceduralFixture f(7, 2, [count](engine::Scene& scene) {
      ProceduralFixture::generatorOf(scene).colors.assign(count, engine::Color{0.5f, 0.6f, 0.7f, 1.0f});
    });
    const MapGenerator& map = f.load();
    const std::string warning =
        count == 1 ? "'Should Color Poles' has been selected but less than 2 colors have been given. Color count: 1"
                   : "'Should Color Poles' has been selected but all 3 colors are the same; the poles keep their colors";
    EXPECT_TRUE(logged(log, warning));
    EXPECT_EQ(map.selectedColor1(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(map.selectedColor2(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(map.goals().size(), 4u);
  }
}

TEST(MapGenerator, WithoutFlatBlocksNoBlockLiesLevel) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    ProceduralFixture f(45, seed, [](engine::Scene& scene) { ProceduralFixture::generatorOf(scene).allowFlatBlocks = false; });
    for (const auto& block : f.load().blocks()) EXPECT_NE(block->rotation(), 0.0f);
  }
}

}  // namespace
}  // namespace blobfall
