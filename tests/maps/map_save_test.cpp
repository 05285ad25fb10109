/*
 * Checks that a map written to the data folder comes back unchanged when the scene is loaded
 * again, and that a record which does not fit the scene gives way to a new map. Tests load a
 * ProceduralFixture to generate and save a map, in many cases rewrite the stored record through a
 * SaveSystem on the same folder, then load the scene again. What was built is compared as a
 * MapView, a copy by value that can be held across loads, and the path taken is read from
 * loadedMap() and the captured log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/nrbf/reader.h"
#include "maps/map_generator.h"
#include "maps/procedural_fixture.h"
#include "progress/save_system.h"

namespace blobfall {
namespace {

using testing::ProceduralFixture;

// What a player sees of a map: every pole, block and goal with its place and group.
struct MapView {
  // Red, green and blue packed into x, y and z, in the order of map.poles(); alpha is left out of
  // the comparison.
  std::vector<Vector3S> poleColours;
  std::vector<int> poleGroups;
  // The position is in x and y, and z holds the rotation brought into 0 to 360 by turn().
  std::vector<Vector3S> blocks;
  std::vector<int> blockGroups;
  std::vector<Vector3S> goals;
  int moving = 0;
  // Member by member, so vectors must agree in length and order and floats exactly, with no
  // tolerance: a replay that builds the same pieces in another order counts as a different map.
  bool operator==(const MapView&) const = default;
};

// The group is told by the parent's name alone. An object with no parent, or with a parent of
// another name, gives 0.
int groupOf(const engine::SceneObject& object) {
  const std::string name = object.parent() ? object.parent()->name() : "";
  return name == "First" ? 1 : name == "Second" ? 2 : name == "Last" ? 3 : 0;
}

// Gives equal orientations one number, so -58.5 becomes 301.5, 301.5 stays as it is and 360
// becomes 0. Input must not be below -360, because fmod keeps the sign and the result would be
// negative.
float turn(float degrees) { return std::fmod(degrees + 360.0f, 360.0f); }

MapView view(const MapGenerator& map) {
  MapView v;
  for (const auto& pole : map.poles()) {
    const engine::Color c = pole->getComponent<engine::SpriteRenderer>()->color;
    v.poleColours.emplace_back(c.r, c.g, c.b);
    v.poleGroups.push_back(groupOf(*pole));
  }
  for (const auto& block : map.blocks()) {
    v.blocks.emplace_back(block->position().x, block->position().y, turn(block->rotation()));
    v.blockGroups.push_back(groupOf(*block));
  }
  for (const auto& goal : map.goals()) v.goals.emplace_back(goal->position().x, goal->position().y, turn(goal->rotation()));
  v.moving = map.movingGroup();
  return v;
}

// Matches the whole text of a line; tests that know only a fragment of a message search the lines
// themselves.
bool logged(const engine::LogCapture& log, const std::string& text) {
  const auto lines = log.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
}

// Built on the fixture's own data folder, so it reads and writes the same file as the running
// scene.
SaveSystem saves(const ProceduralFixture& f) { return SaveSystem(f.data()); }

TEST(SavedMap, ARestartReplaysTheSameMap) {
  int storedTiltedLeft = 0;  // pieces turned by -58.5 degrees, stored as 301.5
  for (int level : {3, 30, 120}) {
    SCOPED_TRACE(level);
    ProceduralFixture f(level, 11);
    const MapView generated = view(f.load());
    // The first load has to generate; otherwise the comparison below would only set one replay
    // against another.
    ASSERT_FALSE(f.generator().loadedMap());
    const Map stored = *saves(f).LoadMap();
    for (const auto* pieces : {&stored.GetBlocks(), &stored.GetGoals()})
      for (const Vector3S& piece : *pieces) {
        EXPECT_GE(piece.z, 0.0f);
        EXPECT_LT(piece.z, 360.0f);
        // An exact comparison works here because 301.5 has an exact float representation.
        storedTiltedLeft += piece.z == 301.5f ? 1 : 0;
      }
    // Capturing starts after the first load, so the check that nothing was saved concerns the
    // replay alone.
    engine::LogCapture log;
    const MapView replayed = view(f.load());
    EXPECT_TRUE(f.generator().loadedMap());
    EXPECT_EQ(replayed, generated);
    EXPECT_TRUE(logged(log, "Loading map..."));
    EXPECT_TRUE(logged(log, "Successfully loaded map!"));
    EXPECT_FALSE(logged(log, "Saving map.."));
  }
  // Summed over all three levels. With no left-tilted piece the range checks above would never
  // have met an angle that needed wrapping.
  EXPECT_GT(storedTiltedLeft, 0);
}

TEST(SavedMap, TheFirstTwoLevelsReplayOnlyWhenAsked) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    ProceduralFixture f(level, 6);
    EXPECT_FALSE(f.load().loadedMap());
    EXPECT_FALSE(f.load().loadedMap());  // nothing asked for a replay: a new map
    f.prefs().setInt("ShouldLoadMap", 1);  // as a restart from the pause menu stores
    // The view is of the second generated map, the one the latest load left behind, and not of the
    // first.
    const MapView before = view(f.generator());
    EXPECT_TRUE(f.load().loadedMap());
    EXPECT_EQ(view(f.generator()), before);
    // Loading does not use up the request; the flag is still set afterwards.
    EXPECT_EQ(f.prefs().getInt("ShouldLoadMap"), 1);
  }
}

TEST(SavedMap, ATiltedBlockKeepsItsOrientationThroughTheFile) {
  ProceduralFixture f(30, 2);
  f.load();
  Map map = *saves(f).LoadMap();
  // 301.5 is -58.5 + 360, the stored form of a block tilted to the left.
  std::vector<Vector3S> blocks = {{3.0f, -2.25f, 301.5f}};
  // Poles and goals are kept from the generated map so that the record still fits the scene; only
  // the blocks, their groups and the moving group are replaced.
  map = Map(map.GetColors(), map.GetPoleParents(), blocks, {0}, map.GetGoals(), 0);
  ASSERT_TRUE(saves(f).SaveMap(map));
  const MapGenerator& loaded = f.load();
  ASSERT_EQ(loaded.blocks().size(), 1u);
  const engine::SceneObject& block = *loaded.blocks().front();
  const engine::Affine2 tilted = engine::Affine2::trs({3.0f, -2.25f}, -58.5f, {1.0f, 1.0f});
  // Two separate corners pin down both position and rotation. Comparing transformed points avoids
  // depending on whether the block reports its angle as 301.5 or -58.5.
  for (engine::Vec2 corner : {engine::Vec2{0.75f, 0.16f}, engine::Vec2{-0.75f, 0.16f}}) {
    const engine::Vec2 a = block.transformPoint(corner);
    const engine::Vec2 b = tilted.apply(corner);
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
  }
  EXPECT_EQ(groupOf(block), 0);
  EXPECT_EQ(block.parent(), nullptr);
  EXPECT_EQ(loaded.movingGroup(), 0);
}

TEST(SavedMap, TheSavedMovingGroupIsTheOneThatMoves) {
  ProceduralFixture f(30, 6);
  f.load();
  const Map saved = *saves(f).LoadMap();
  // Everything but the last argument is copied from the saved map, so the controller's flags after
  // the reload can be traced to the stored 2.
  ASSERT_TRUE(saves(f).SaveMap(Map(saved.GetColors(), saved.GetPoleParents(), saved.GetBlocks(),
                                   saved.GetBlockParents(), saved.GetGoals(), 2)));
  f.load();
  EXPECT_FALSE(f.controller().GetMoveFirst());
  EXPECT_TRUE(f.controller().GetMoveSecond());
  EXPECT_FALSE(f.controller().GetMoveLast());
}

TEST(SavedMap, AMapWithoutBlocksStoresAnEmptyList) {
  // The adjustment runs each time the scene is built, so the second load also asks for zero
  // blocks.
  ProceduralFixture f(0, 4, [](engine::Scene& scene) { ProceduralFixture::generatorOf(scene).blockAmount = 0; });
  f.prefs().deleteKey("currlv");
  ASSERT_TRUE(f.load().blocks().empty());
  const auto bytes = engine::readFile(f.mapFile());
  ASSERT_TRUE(bytes);
  const auto graph = engine::nrbf::read(*bytes);
  ASSERT_TRUE(graph);
  // Follows the object graph from the root record to its blocks list and on to that list's backing
  // array, which must be present with length zero rather than absent.
  const engine::nrbf::ClassObject* record = graph->classAt(graph->root);
  ASSERT_TRUE(record);
  const engine::nrbf::ClassObject* list = graph->classAt(*record->find("blocks"));
  ASSERT_TRUE(list);
  const engine::nrbf::ArrayObject* items = graph->arrayAt(*list->find("_items"));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->items.size(), 0u);
  // An empty list counts as a valid map and is replayed, not taken for a missing one.
  EXPECT_TRUE(f.load().blocks().empty());
  EXPECT_TRUE(f.generator().loadedMap());
}

TEST(SavedMap, AClearedFileMakesTheSceneGenerate) {
  ProceduralFixture f(12, 8);
  f.load();
  ASSERT_TRUE(saves(f).ClearMap());
  // Clearing leaves a file with content. It therefore reads successfully but yields no map, which
  // is why both the success and the failure line are expected below.
  EXPECT_GT(std::filesystem::file_size(f.mapFile()), 0u);
  engine::LogCapture log;
  const MapGenerator& map = f.load();
  EXPECT_TRUE(logged(log, "Successfully loaded map!"));
  EXPECT_TRUE(logged(log, "Failed to load map! Generating new map instead"));
  EXPECT_FALSE(map.loadedMap());
  EXPECT_EQ(map.goals().size(), 4u);
  // The newly generated map has been written over the cleared record.
  EXPECT_TRUE(saves(f).LoadMap());
}

// Records this scene never writes: each is refused whole and a new map takes its place.
TEST(SavedMap, ARecordThatCannotBeThisScenesMapIsNotBuilt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case takes the valid stored map and spoils one aspect of it.
  const struct {
    const char* what;
    std::function<Map(const Map&)> spoil;
  } cases[] = {
      {"short pole lists", [](const Map& m) {
         // Both lists lose one entry, so they still agree with each other and only the scene's own
         // pole count shows the mismatch.
         auto colours = m.GetColors();
         colours.pop_back();
         auto parents = m.GetPoleParents();
         parents.pop_back();
         return Map(colours, parents, m.GetBlocks(), m.GetBlockParents(), m.GetGoals(), m.GetAnim());
       }},
      {"block groups missing", [](const Map& m) {
         return Map(m.GetColors(), m.GetPoleParents(), {{1.5f, 0.25f, 0.0f}}, {}, m.GetGoals(), m.GetAnim());
       }},
      {"three goals", [](const Map& m) {
         auto goals = m.GetGoals();
         goals.pop_back();
         return Map(m.GetColors(), m.GetPoleParents(), m.GetBlocks(), m.GetBlockParents(), goals, m.GetAnim());
       }},
      {"a goal that is not a number", [nan](const Map& m) {
         auto goals = m.GetGoals();
         goals[1].x = nan;
         return Map(m.GetColors(), m.GetPoleParents(), m.GetBlocks(), m.GetBlockParents(), goals, m.GetAnim());
       }},
      {"a colour that is not a number", [nan](const Map& m) {
         auto colours = m.GetColors();
         colours[0].y = nan;
         return Map(colours, m.GetPoleParents(), m.GetBlocks(), m.GetBlockParents(), m.GetGoals(), m.GetAnim());
       }},
      {"a block far off the field", [](const Map& m) {
         // The group list matches the single block in length, leaving the height of 90 as the only
         // thing wrong.
         return Map(m.GetColors(), m.GetPoleParents(), {{1.5f, 90.0f, 0.0f}}, {0}, m.GetGoals(), m.GetAnim());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProceduralFixture f(30, 3);
    f.load();
    // The fixture's first load has just saved a valid map; this writes the spoilt copy over it
    // before the second load.
    ASSERT_TRUE(saves(f).SaveMap(c.spoil(*saves(f).LoadMap())));
    engine::LogCapture log;
    const MapGenerator& map = f.load();
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning && l.text.find("does not fit this scene") != std::string::npos;
    }));
    EXPECT_FALSE(map.loadedMap());
    // One pole for each of the scene's positions shows that the map was built in full, not from
    // the refused lists.
    EXPECT_EQ(map.poles().size(), map.polePositions.size());
    EXPECT_EQ(map.goals().size(), 4u);
    EXPECT_TRUE(logged(log, "Map successfully saved!"));
  }
}

TEST(SavedMap, AFailedWriteIsNotReportedAsSaved) {
  ProceduralFixture f(9, 5);
  std::filesystem::create_directory(f.mapFile());  // nothing can be renamed over a folder
  engine::LogCapture log;
  // The map is still built and playable when it cannot be stored.
  EXPECT_EQ(f.load().goals().size(), 4u);
  EXPECT_TRUE(logged(log, "Saving map.."));
  EXPECT_FALSE(logged(log, "Map successfully saved!"));
  const auto lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Warning && l.text.find("previousMap.mobru") != std::string::npos;
  }));
}

}  // namespace
}  // namespace blobfall
