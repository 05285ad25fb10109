/*
 * Checks generated maps from three sides: the built scene, the start-up and saving around it, and
 * the search that chooses a plan. The scene tests load a ProceduralFixture for a level and seed,
 * adjust preferences or the generator before the load where needed, and then read the generator's
 * lists. The MapDesign tests call the planner directly and build nothing from the plans it
 * returns. Random draws come partly from the global engine::Random and partly from a local Rng, so
 * the order of draws is part of what a repeated seed relies on.
 */
#include "maps/map_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "bots/bot_path_field.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "maps/goal_room.h"
#include "maps/map_design.h"
#include "maps/map_plan.h"
#include "maps/map_points.h"
#include "maps/procedural_fixture.h"
#include "play/goal_creator2.h"
#include "play/score_rule.h"
#include "progress/save_system.h"
#include "scenes/field_templates.h"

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
  // One open start of the five is enough, so a goal may still be out of reach from some places of
  // the drop zone.
  for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
    if (field.reachable({x, 7.5f})) return true;
  return false;
}

// The four goals, each judging the blob type of its slot.
void expectFourColouredGoals(const MapGenerator& map) {
  // The assertion guards the indexing below. It leaves only this helper, so the calling test goes
  // on after a wrong count.
  ASSERT_EQ(map.goals().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(map.goals()[static_cast<std::size_t>(i)]->getComponent<ScoreRule>()->type, i);
}

// The rules every generated map keeps, level by level, over twenty seeds each.
TEST(MapGeneratorAcceptance, LevelRulesHoldOnEveryGeneratedMap) {
  for (int level : {1, 2, 3, 5, 6, 30, 51, 150})
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      ProceduralFixture f(level, seed);
      const MapGenerator& map = f.load();
      const float lowest = *std::min_element(map.candidates().yList.begin(), map.candidates().yList.end());
      expectFourColouredGoals(map);
      // The drawn supply is an upper limit, since a block that would shut a goal can be passed
      // over.
      EXPECT_LE(static_cast<int>(map.blocks().size()), level <= 2 ? 2 : map.blockAmount);
      for (const auto& block : map.blocks()) {
        const MapPoint p = at(block);
        // The checks below read as if-then: the part before the last || lifts the check for other
        // levels. At level 4 neither level < 3 nor level > 5 holds, so the block must be tilted;
        // at level 6 the second holds and a flat block passes.
        EXPECT_TRUE(level != 1 || (p.y == 1.5f && std::abs(p.x) == 1.5f));
        EXPECT_TRUE(level != 2 || p == (MapPoint{1.5f, 1.5f}));
        EXPECT_TRUE(level <= 2 || !contains(map.goalPaths(), p));
        EXPECT_TRUE(level < 3 || level > 5 || block->rotation() != 0.0f);
      }
      EXPECT_TRUE(level != 2 || map.blocks().size() == 1u);
      // Pole groups come in one after another during play, so the ways are looked for with the
      // groups on show, against the fullest field.
      f.showAllGroups();
      std::vector<PlacedGoal> placed;
      for (const auto& goal : map.goals()) {
        const float y = at(goal).y;
        EXPECT_TRUE(level > 5 || y == lowest);
        EXPECT_TRUE(level < 6 || level > 50 || (y != 4.0f && y != 2.75f));
        // A plan that was not accepted keeps the row rules above but may crowd its goals or leave
        // one out of reach, so those two checks are left out for it.
        if (!map.designAccepted()) continue;
        EXPECT_FALSE(crowdsGoals(map.goalRoom, at(goal), goal->rotation(), placed));
        placed.push_back({at(goal), goal->rotation()});
        EXPECT_TRUE(reachable(f.scene(), *goal)) << "goal at " << at(goal).x << ", " << y;
      }
    }
}

// Seeds on which goals used to go missing: four coloured goals, and the same map again from
// the same seed.
TEST(MapGeneratorAcceptance, SeedsThatLostGoalsGetFourAndRepeat) {
  const std::pair<int, std::uint64_t> runs[] = {{6, 22}, {12, 233}, {1, 33}, {7, 33}, {50, 33}, {150, 33}};
  for (const auto& [level, seed] : runs) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    ProceduralFixture f(level, seed);
    const MapGenerator& map = f.load();
    expectFourColouredGoals(map);
    ProceduralFixture again(level, seed);
    const MapGenerator& repeated = again.load();
    EXPECT_EQ(repeated.goalPositions(), map.goalPositions());
    ASSERT_EQ(repeated.blocks().size(), map.blocks().size());
    for (std::size_t i = 0; i < map.blocks().size(); ++i) EXPECT_EQ(at(repeated.blocks()[i]), at(map.blocks()[i]));
  }
}

TEST(MapGenerator, StartSequenceReadsTheLevelAndAsksForTheSavedMap) {
  ProceduralFixture absent(0);
  // A missing key reads as level 0, where the authored supply of 4 stands instead of a draw; a
  // supply of 4 in turn gives no reserve moves.
  absent.prefs().deleteKey("currlv");
  const MapGenerator& map = absent.load();
  EXPECT_EQ(map.level, 0);
  EXPECT_EQ(absent.prefs().getInt("ShouldLoadMap"), 1);
  EXPECT_EQ(map.blockAmount, 4);  // authored value kept
  EXPECT_EQ(map.mapReserveMoves, 0);

  ProceduralFixture second(2);
  // Both keys are written before the load because the start sequence reads them then. A stored 0
  // is kept here, while the case above ends at 1.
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
    // A supply of 4 gives 0 moves, 5 to 10 give 1, 11 to 16 give 4, 17 to 29 give 5 and more give
    // 6; a draw of 12 therefore expects 4.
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
    // A pole counts as a goal post when it stands in a goal row and hangs under the Tilemap. Posts
    // still use up an index, so if pole 1 is a post, pole 2 takes the first colour all the same.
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
  // Goal posts stay out of the timed groups, so the goals have their poles from the start. Above
  // them the rows at -3.5 and -1.0 have a group each and the rest share Last.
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
  // On level 3 the row at 1.5 belongs to Last and comes in late. Level 1 puts its blocks on that
  // row, so its poles stay on the Tilemap with them.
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
  // A handle turns false once its object is gone, so this tells a destroyed goal from one left in
  // the scene beside the new ones.
  EXPECT_FALSE(oldGoal);
  EXPECT_EQ(map.poles().size(), map.polePositions.size());
  EXPECT_EQ(map.goals().size(), 4u);
  EXPECT_NE(map.goalPositions(), oldGoals);
  const std::optional<Map> saved = SaveSystem(f.data()).LoadMap();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetAnim(), map.movingGroup());
  std::vector<MapPoint> savedGoals;
  for (const Vector3S& g : saved->GetGoals()) savedGoals.push_back({g.x, g.y});
  // The floats are compared exactly: the positions have to come back from the save unrounded.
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
  // With too few axis entries the poles and blocks are not split into groups, so none can be
  // chosen to move and movingGroup stays 0; the map is built and saved all the same.
  for (const auto* list : {&map.poles(), &map.blocks()})
    for (const auto& object : *list) EXPECT_EQ(object->parent()->name(), "Tilemap");
  EXPECT_EQ(map.movingGroup(), 0);
  EXPECT_TRUE(logged(log, "Map successfully saved!"));
}

TEST(MapGenerator, APaletteWithoutTwoDifferentColoursIsRefusedWithoutDrawing) {
  // One colour fails by count. Three equal ones pass the count but hold no second colour to find,
  // so drawing until two differ would never end.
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
    // The level rule lets blocks lie flat this high up, so the setting has to survive the load and
    // win over it.
    ProceduralFixture f(45, seed, [](engine::Scene& scene) { ProceduralFixture::generatorOf(scene).allowFlatBlocks = false; });
    for (const auto& block : f.load().blocks()) EXPECT_NE(block->rotation(), 0.0f);
  }
}


// --- Choosing the map --------------------------------------------------------------------------

// Level bands where the rules change, for the block figures of a sweep.
constexpr int kBandEnds[] = {2, 5, 10, 20, 40, 50, 100, 200};

struct BandFigures {
  int maps = 0;
  int plainBlocks = 0;
  int blocks = 0;
};

struct SweepFigures {
  std::vector<BandFigures> bands = std::vector<BandFigures>(std::size(kBandEnds));
  int maps = 0;
  int accepted = 0;
  int firstAccepted = 0;
  int worstTries = 0;
  std::map<std::size_t, int> goalCounts;
};

// Finds the first band end not below the level, so an end belongs to its own band: level 5 gives
// 1, level 6 gives 2. A level above 200 would give 8, one past the last band.
std::size_t bandOf(int level) {
  return static_cast<std::size_t>(std::lower_bound(std::begin(kBandEnds), std::end(kBandEnds), level) - std::begin(kBandEnds));
}

// Every level from 1 to 200, planned as the generator plans them on the field of one built
// scene, but with nothing built: the plain plan (the first from each random state) beside
// the chosen one.
SweepFigures sweepLevels(const MapGenerator& generator, int seeds) {
  const MapReach& reach = *generator.fieldReach();
  const CandidatePoints base = findCandidatePoints(generator.polePositions);
  SweepFigures figures;
  for (int level = 1; level <= 200; ++level)
    for (int seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      // The supply in levelRules is drawn from the global generator, the plan from rng, so both
      // are seeded. Levels stay below either factor, which gives each pair of seed and level its
      // own number.
      engine::Random::seed(static_cast<std::uint64_t>(seed * 7919 + level));
      const PlanRules rules = levelRules(level, 4, true);
      engine::Rng rng(static_cast<std::uint64_t>(seed * 1000003 + level));
      CandidatePoints points = base;
      ShuffleList(points.midpoints, rng);
      // Points and generator are copied after the shuffle, so the plain plan and the first try of
      // designMap start from the same state. Copies taken earlier, or a shared generator, would
      // break the comparison of the two plans.
      CandidatePoints plainPoints = points;
      engine::Rng plainRng = rng;
      const MapPlan plain = planMap(plainPoints, generator.polePositions, rules, plainRng);
      const std::vector<MapPoint> firstVisited(points.midpoints.begin(), points.midpoints.begin() + 4);
      const MapDesign design = designMap(points, generator.polePositions, rules, generator.goalRoom, reach, rng);

      ++figures.goalCounts[design.plan.goals.size()];
      EXPECT_EQ(design.plan.goals.size(), 4u);
      // A plain plan that passes is the map, untouched: above level 50 its goals are the
      // first four points visited.
      if (!goalsCrowd(generator.goalRoom, plain.goals) && reach.reachesEveryGoal(plain)) {
        EXPECT_EQ(design.tries, 1);
        EXPECT_EQ(design.plan, plain);
        std::vector<MapPoint> goals;
        for (const MapPiece& goal : design.plan.goals) goals.push_back(goal.at);
        if (level > 50) {
          EXPECT_EQ(goals, firstVisited);
        }
      }
      EXPECT_TRUE(design.accepted);
      EXPECT_TRUE(reach.reachesEveryGoal(design.plan));
      BandFigures& band = figures.bands[bandOf(level)];
      ++band.maps;
      band.plainBlocks += static_cast<int>(plain.blocks.size());
      band.blocks += static_cast<int>(design.plan.blocks.size());
      ++figures.maps;
      figures.accepted += design.accepted ? 1 : 0;
      figures.firstAccepted += design.accepted && design.tries == 1 ? 1 : 0;
      figures.worstTries = std::max(figures.worstTries, design.tries);
    }
  return figures;
}

void printFigures(const SweepFigures& figures) {
  std::printf("maps %d, accepted %d (%.1f %%), accepted as first planned %d (%.1f %%), worst tries %d\n", figures.maps,
              figures.accepted, 100.0 * figures.accepted / figures.maps, figures.firstAccepted,
              100.0 * figures.firstAccepted / figures.maps, figures.worstTries);
  for (const auto& [goals, count] : figures.goalCounts) std::printf("maps with %zu goals: %d\n", goals, count);
  std::printf("levels   maps  blocks/map plain  blocks/map chosen  ratio\n");
  int from = 1;
  for (std::size_t i = 0; i < figures.bands.size(); ++i) {
    const BandFigures& b = figures.bands[i];
    // A band without plain blocks has no ratio and prints 1. The first column runs on from the
    // last end: 1-2, 3-5, 6-10.
    std::printf("%3d-%-3d %6d %17.2f %18.2f %6.3f\n", from, kBandEnds[i], b.maps, 1.0 * b.plainBlocks / b.maps,
                1.0 * b.blocks / b.maps, b.plainBlocks > 0 ? 1.0 * b.blocks / b.plainBlocks : 1.0);
    from = kBandEnds[i] + 1;
  }
}

// Every map of every level keeps four goals, all within reach, and in every band of levels
// the chosen maps hold as many blocks as the plain plans of the same seeds, within 5 %.
// scripts/sweep-maps runs it over more seeds and prints the figures.
TEST(MapDesign, EveryLevelGetsFourGoalsAndThePlainBlockSupply) {
  const char* sweepSeeds = std::getenv("BLOBFALL_MAP_SWEEP_SEEDS");
  // A value that is no number reads as 0 and is raised to 1, so the averages have something to
  // divide by. Without the variable, 20 seeds over 200 levels make 4000 maps.
  const int seeds = sweepSeeds ? std::max(1, std::atoi(sweepSeeds)) : 20;
  ProceduralFixture f(3, 1);
  const SweepFigures figures = sweepLevels(f.load(), seeds);
  for (std::size_t i = 0; i < figures.bands.size(); ++i) {
    SCOPED_TRACE("band up to level " + std::to_string(kBandEnds[i]));
    const BandFigures& b = figures.bands[i];
    // Totals are compared, not single maps: 1000 plain blocks allow 950 to 1050 chosen ones, so
    // one map may lose a few as long as the band keeps its supply.
    EXPECT_LE(b.blocks, 1.05 * b.plainBlocks);
    EXPECT_GE(b.blocks, 0.95 * b.plainBlocks);
  }
  if (sweepSeeds) printFigures(figures);
}

// Four poles in a row leave candidates one unit apart: any four goals on them crowd, so no
// plan passes and the last one stands, still with its four goals.
TEST(MapDesign, WhenNoPlanPassesTheLastKeepsItsFourGoals) {
  const std::vector<MapPoint> poles = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}, {4.0f, 0.0f}, {5.0f, 0.0f}};
  CandidatePoints points = findCandidatePoints(poles);
  engine::Scene field;
  const MapReach reach(field, {0.9f, 0.9f, 0.8f}, makeGoalTemplate(false), makeBlockTemplate());
  engine::Rng rng(7);
  const MapDesign design = designMap(points, poles, {3, 4, 0, true}, {{kGoalWidth, 1.3f}, 1.5f}, reach, rng);
  EXPECT_FALSE(design.accepted);
  EXPECT_EQ(design.tries, kMaxMapTries);
  EXPECT_EQ(design.plan.goals.size(), 4u);
}

// A block lying over a goal's opening shuts it: the plan passes it over and the supply goes
// to the next points, as long as they shut nothing.
TEST(MapDesign, ABlockThatShutsAGoalIsPassedOverAndTheNextPointTakesIt) {
  engine::Scene field;
  const MapReach reach(field, {0.9f, 0.9f, 0.8f, 7.5f, -4.2f, 4.2f}, makeGoalTemplate(false), makeBlockTemplate());
  std::vector<MapPiece> goals;
  for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) goals.push_back({{x, -6.0f}, 0.0f});
  const MapPiece lid{{-4.5f, -4.9f}, 0.0f};
  const MapPiece aside{{0.0f, 3.0f}, 58.5f};
  const MapPiece beside{{3.0f, -1.0f}, -58.5f};
  MapReach::Ways ways = reach.waysTo(goals);
  ASSERT_TRUE(ways.allOpen());
  // The calls build on each other: an accepted block stays for the later checks and a refused one
  // leaves no trace, which is why beside is still accepted after lid and the ways end open.
  EXPECT_TRUE(ways.addBlock(aside));
  EXPECT_FALSE(ways.addBlock(lid));
  EXPECT_TRUE(ways.addBlock(beside));
  EXPECT_TRUE(ways.allOpen());
  // The check of a whole plan has to agree with the step-by-step one: it fails with the lid in and
  // passes once the lid is left out.
  EXPECT_FALSE(reach.reachesEveryGoal({goals, {aside, lid, beside}, {}}));
  EXPECT_TRUE(reach.reachesEveryGoal({goals, {aside, beside}, {}}));
}

}  // namespace
}  // namespace blobfall
