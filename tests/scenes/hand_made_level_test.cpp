/*
 * Checks the hand-made levels from their files to the running scene. The shipped files are read
 * directly and compared with the scenes the engine builds from them, and their pieces are measured
 * to show that the largest blob fits between them and can get to the goals. Further tests load
 * levels from a temporary folder or from no folder, to see that a bad file gives a logged error
 * and an error screen instead of a playable level. Loading replaces the engine's current scene, so
 * references into a scene are fetched anew after each load.
 */
#include "scenes/hand_made_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bots/autoplay_bot.h"
#include "bots/bot_path_field.h"
#include "bots/play_bots.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
#include "scenes/authored_field.h"
#include "scenes/field_templates.h"
#include "scenes/level_file.h"
#include "scenes/scene_catalog.h"

namespace blobfall {
namespace {

using engine::Vec2;

// Built from the source directory set at compile time, so the tests do not depend on the working
// directory.
const std::filesystem::path kShippedLevels = std::filesystem::path(BLOBFALL_SOURCE_DIR) / "data" / "levels";
// The largest blob the spawner drops is 2.5 across.
constexpr float kLargestBlob = 2.5f;

// Expects one T in the scene. A wrong count is reported without stopping the test, so at least one
// must exist for front() to be valid.
template <class T>
T& only(engine::Scene& scene) {
  const auto all = scene.findAll<T>();
  EXPECT_EQ(all.size(), 1u);
  return *all.front();
}

int countNamed(engine::Scene& scene, const std::string& name) {
  const auto objects = scene.objects();
  return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](auto* o) { return o->name() == name; }));
}

// A failed read is reported and an empty level returned, so the caller's loop goes on to the other
// levels.
LevelFile shipped(int level) {
  const LevelFileResult read = readLevelFile(levelFilePath(kShippedLevels, level));
  EXPECT_TRUE(read.level) << read.error;
  return read.level.value_or(LevelFile{});
}

// A pole or a block as a segment with a radius around it (a block's box lies inside).
struct Capsule {
  // For a pole a and b are the same point, which makes the capsule a circle.
  Vec2 a, b;
  float radius;
};

float pointToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  // t is how far along the segment the nearest point lies, clamped to its ends; a segment of no
  // length gets 0 to avoid dividing by zero. For a (0, 0), b (10, 0) and p (3, 4), t is 30 / 100 =
  // 0.3 and the distance 4. For p (-3, 4), t is clamped to 0 and the distance is 5.
  const float t = lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

// Segments of the field never cross (their pieces keep apart), so the nearest points include an end.
float gap(const Capsule& p, const Capsule& q) {
  const float d = std::min({pointToSegment(p.a, q.a, q.b), pointToSegment(p.b, q.a, q.b), pointToSegment(q.a, p.a, p.b),
                            pointToSegment(q.b, p.a, p.b)});
  // Measured from surface to surface, so overlapping pieces give a negative gap.
  return d - p.radius - q.radius;
}

std::vector<Capsule> obstacles(const LevelFile& level) {
  std::vector<Capsule> out;
  for (Vec2 p : level.poles) out.push_back({p, p, kPoleRadius});
  for (const LevelPiece& block : level.blocks) {
    const float angle = block.rotation * engine::kDegToRad;
    // Half the block's length along its turned long side, so a and b are the middles of its short
    // sides. At rotation 0 this points along x.
    const Vec2 half = Vec2{std::cos(angle), std::sin(angle)} * (0.5f * kBlockSize.x);
    out.push_back({block.position - half, block.position + half, 0.5f * kBlockSize.y});
  }
  return out;
}

TEST(HandMadeLevel, EveryShippedLevelBuildsWithItsRules) {
  engine::LogCapture log;
  engine::Engine engine(buildSceneList({}));
  for (int n = kFirstHandMadeLevel; n <= kLastHandMadeLevel; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelFile level = shipped(n);
    ASSERT_TRUE(engine.loadScene(n));
    engine::Scene& scene = *engine.scene();
    EXPECT_EQ(only<BlobCreator>(scene).BallsLeft, level.supply);
    ScoreKeeper& keeper = only<ScoreKeeper>(scene);
    EXPECT_EQ(keeper.BallsNeeded, level.quota);
    EXPECT_EQ((std::array<int, 3>{keeper.star1Score, keeper.star2Score, keeper.star3Score}), level.starScores);
    EXPECT_EQ(countNamed(scene, "Pole(Clone)"), static_cast<int>(level.poles.size()));
    EXPECT_EQ(countNamed(scene, "Block(Clone)"), static_cast<int>(level.blocks.size()));
    GoalCreator2& goals = only<GoalCreator2>(scene);
    // The slots are listed in file order, so the first goal in the file must be the scene's
    // goal_1.
    const engine::Handle<engine::SceneObject>* slots[] = {&goals.goal_1, &goals.goal_2, &goals.goal_3, &goals.goal_4};
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
      ASSERT_TRUE(*slots[i]);
      EXPECT_EQ((*slots[i])->position().xy(), level.goals[i].position);
    }
    EXPECT_NE(level.name, "");
  }
  // The capture spans the whole loop, so an error logged while building one of the levels fails
  // the test here.
  for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST(HandMadeLevel, TheLargestBlobPassesEveryGapAndReachesEveryGoal) {
  engine::Engine engine(buildSceneList({}));
  for (int n = kFirstHandMadeLevel; n <= kLastHandMadeLevel; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const std::vector<Capsule> pieces = obstacles(shipped(n));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Starting j at i + 1 measures each pair once and never a piece against itself.
      for (std::size_t j = i + 1; j < pieces.size(); ++j) EXPECT_GE(gap(pieces[i], pieces[j]), kLargestBlob) << i << ", " << j;
      // Against a wall a piece either closes the way or leaves it wide open: no pocket to wedge a blob in.
      const float wall = kFieldHalfWidth - std::max(std::abs(pieces[i].a.x), std::abs(pieces[i].b.x)) - pieces[i].radius;
      // The distance is taken from the piece's end nearest a side wall and is negative if it
      // reaches past the wall. Leaving 0.2 or 3.0 passes; leaving 1.0 fails, because a blob could
      // enter without getting through.
      EXPECT_TRUE(wall <= 0.3f || wall >= kLargestBlob) << "piece " << i << " leaves " << wall << " to the wall";
    }
    ASSERT_TRUE(engine.loadScene(n));
    engine::Scene& scene = *engine.scene();
    GoalCreator2& goals = only<GoalCreator2>(scene);
    for (const auto* slot : {&goals.goal_1, &goals.goal_2, &goals.goal_3, &goals.goal_4}) {
      // The way a dragged blob takes from the drop zone to above the goal, on the bot's map of
      // the field; its cells are a quarter unit, so a way counts within half a cell of wide enough.
      BotPathField field;
      const Vec2 above = (*slot)->position().xy() + Vec2{0.0f, 2.6f};
      // Half of 2.5 is 1.25, less half a cell of 0.125, which leaves a clearance of 1.125. The map
      // is rebuilt per goal because the target is part of the build.
      field.build(scene, 0.5f * kLargestBlob - 0.5f * BotPathField::kCell, above);
      EXPECT_TRUE(field.reachable({0.0f, 7.5f})) << "goal at " << above.x << ", " << above.y - 2.6f;
    }
  }
}

TEST(HandMadeLevel, TheLevelLabelShowsTheBuildIndex) {
  engine::Engine engine(buildSceneList({}));
  ASSERT_TRUE(engine.loadScene(7));
  engine::SceneObject* label = engine.scene()->find("LevelLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponent<engine::Text>()->text, "Level 7");
}

// The bots in the options must survive the way through the scene list into a level built from a
// file.
TEST(HandMadeLevel, TheRunOptionsReachTheLevel) {
  RunOptions options;
  options.bots = playBots(false);
  engine::Engine engine(buildSceneList(options));
  ASSERT_TRUE(engine.loadScene(7));
  EXPECT_EQ(engine.scene()->findAll<AutoplayBot>().size(), 1u);
}

// A scene list whose level 7 reads from a temporary folder. The path is copied into the builder,
// but the folder itself must outlive the loading, so tests declare this before the engine.
struct BrokenLevel {
  blobfall::testing::TempFolder folder;
  engine::SceneList scenes(bool withMenu) const {
    engine::SceneList list;
    if (withMenu) list.byIndex[0] = [](engine::Scene& scene) { scene.createObject("Menu"); };
    list.byIndex[7] = [path = folder.path](engine::Scene& scene) { buildHandMadeLevel(scene, {}, path); };
    return list;
  }
};

TEST(HandMadeLevel, ABrokenFileIsLoggedAndLeadsBackToTheMenu) {
  BrokenLevel broken;
  // Valid JSON with an empty goal list. Other fields are missing too, yet a single line is logged,
  // and it names the goals.
  broken.folder.put("level_07.json", R"({"poles": [], "blocks": [], "goals": []})");
  engine::LogCapture log;
  engine::Engine engine(broken.scenes(true));
  ASSERT_TRUE(engine.loadScene(7));
  const std::string file = levelFilePath(broken.folder.path, 7).string();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find(file + ": goals: expected exactly 4 goals"), std::string::npos);
  EXPECT_TRUE(engine.scene()->findAll<BlobCreator>().empty());
  // The error stays readable for a while, then the game goes back on its own.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(engine.scene()->buildIndex(), 7);
  EXPECT_NE(engine.scene()->find("MenuButton"), nullptr);
  // Together with the second above, this makes nine seconds, by which time the menu must be
  // loaded.
  for (int i = 0; i < 8 * 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(engine.scene()->buildIndex(), 0);
}

TEST(HandMadeLevel, WithoutAMenuTheErrorStaysOnScreen) {
  BrokenLevel broken;
  engine::LogCapture log;
  engine::Engine engine(broken.scenes(false));
  // Nothing was put in the folder, so the file is missing. Loading still succeeds, because the
  // failure is shown inside the scene.
  ASSERT_TRUE(engine.loadScene(7));
  engine.frame(1.0f / 60.0f);
  ASSERT_EQ(engine.scene()->buildIndex(), 7);
  engine::SceneObject* shown = engine.scene()->find("LoadError");
  ASSERT_NE(shown, nullptr);
  const std::string& text = shown->getComponent<engine::Text>()->text;
  EXPECT_NE(text.find("level_07.json"), std::string::npos);
  EXPECT_NE(text.find("cannot be read"), std::string::npos);
  EXPECT_TRUE(log.contains("cannot be read"));
  EXPECT_TRUE(engine.scene()->findAll<BlobCreator>().empty());
}

TEST(HandMadeLevel, NoFolderOfLevelsIsAnErrorToo) {
  engine::LogCapture log;
  engine::SceneList list;
  // The empty path stands for no levels folder; the logged error must then mention data/levels.
  list.byIndex[3] = [](engine::Scene& scene) { buildHandMadeLevel(scene, {}, {}); };
  engine::Engine engine(std::move(list));
  ASSERT_TRUE(engine.loadScene(3));
  EXPECT_TRUE(log.contains("data/levels"));
  EXPECT_NE(engine.scene()->find("LoadError"), nullptr);
}

}  // namespace
}  // namespace blobfall
