#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "bots/autoplay_bot.h"
#include "bots/bot_path_field.h"
#include "bots/play_bots.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "maps/procedural_fixture.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/score_rule.h"
#include "scenes/hand_made_level.h"
#include "scenes/level_file.h"

namespace blobfall {
namespace {

using engine::Vec2;
using testing::ProceduralFixture;

// A field as generated maps build it: the green goal (blob type 2, the first drop) stands
// tilted on the midpoint of two poles, one above the other, so the upper pole sits in a
// corner of its mouth and the lower one under its floor.
LevelFile tiltedGoalField() {
  LevelFile level;
  level.poles = {{3.0f, 1.5f}, {3.0f, -1.0f}, {0.0f, 1.5f}, {-3.0f, 1.5f}};
  level.goals = {LevelPiece{{-4.5f, -6.0f}, 0.0f}, LevelPiece{{-1.5f, -6.0f}, 0.0f}, LevelPiece{{3.0f, 0.25f}, -58.5f},
                 LevelPiece{{1.5f, -6.0f}, 0.0f}};
  level.supply = 8;
  level.quota = 1;
  level.starScores = {10, 20, 30};
  return level;
}

struct LevelRun {
  engine::Engine engine;
  explicit LevelRun(const LevelFile& level, std::uint64_t seed = 1) : engine(scenes(level)) {
    engine::Random::seed(seed);
    engine::Random::setFixedSeed(seed);
    engine.loadScene(1);
  }
  ~LevelRun() { engine::Random::setFixedSeed(std::nullopt); }
  engine::Scene& scene() { return *engine.scene(); }
  BlobCreator& creator() { return *scene().findAll<BlobCreator>().front(); }
  void frame() {
    engine.fingers().beginFrame();
    engine.frame(1.0f / 60.0f);
  }

 private:
  static engine::SceneList scenes(const LevelFile& level) {
    engine::SceneList list;
    PlaySceneOptions options;
    options.bots = playBots(false);
    list.byIndex[1] = [level, options](engine::Scene& scene) { buildLevelScene(scene, options, level); };
    return list;
  }
};

// The goals' colours are dealt at random: the goal by its place.
ScoreRule& goalAt(engine::Scene& scene, Vec2 at) {
  for (ScoreRule* rule : scene.findAll<ScoreRule>())
    if ((rule->object().position().xy() - at).length() < 0.01f) return *rule;
  throw std::runtime_error("no goal there");
}

ScoreRule& goalOfType(engine::Scene& scene, int type) {
  for (ScoreRule* rule : scene.findAll<ScoreRule>())
    if (rule->judgedType() == type) return *rule;
  throw std::runtime_error("no goal of that type");
}

// Blobs judged and blobs put into the goal of their colour, over every goal.
std::pair<int, int> deliveries(engine::Scene& scene) {
  int judged = 0;
  int correct = 0;
  for (const ScoreRule* rule : scene.findAll<ScoreRule>()) {
    judged += rule->judged();
    correct += rule->correct();
  }
  return {judged, correct};
}

// A blob about two across cannot have its middle between the pole and the far wall of the
// bucket; its body, reaching 0.6 from its middle, still enters through the mouth.
TEST(MapAutoplay, ATiltedGoalWithAPoleInItsMouthIsEnteredThroughTheMouth) {
  LevelRun run(tiltedGoalField());
  run.frame();
  const engine::SceneObject& goal = goalAt(run.scene(), {3.0f, 0.25f}).object();
  BotPathField mouth;
  mouth.build(run.scene(), 1.05f, goal.position().xy(), {&goal, 0.9f, 0.8f, 0.6f});
  EXPECT_TRUE(mouth.reachable({0.0f, 7.5f}));
  BotPathField middle;
  middle.build(run.scene(), 1.05f, goal.position().xy(), {&goal, 0.9f, 0.8f, 0.0f});
  EXPECT_FALSE(middle.reachable({0.0f, 7.5f}));
}

TEST(MapAutoplay, TheBotDeliversIntoATiltedGoalWithAPoleInItsMouth) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    LevelRun run(tiltedGoalField(), seed);
    for (int i = 0; i < 60 * 120 && !run.creator().gameEnded(); ++i) run.frame();
    EXPECT_TRUE(run.creator().gameEnded());
    EXPECT_GE(goalAt(run.scene(), {3.0f, 0.25f}).correct(), 1);
    for (const ScoreRule* rule : run.scene().findAll<ScoreRule>()) EXPECT_EQ(rule->judged(), rule->correct());
  }
}

// The green goal (the first blob's) shut under a lid: the bot lets go of a blob that gets no
// nearer within a few seconds, tries it again, and at last puts it into another goal rather
// than hold the level up.
TEST(MapAutoplay, ABlobThatCannotReachItsGoalIsNeverHeldLongAndEndsInAnother) {
  LevelFile level = tiltedGoalField();
  level.supply = 1;
  LevelRun run(level);
  run.frame();
  const engine::SceneObject& green = goalOfType(run.scene(), 2).object();
  engine::SceneObject& lid = run.scene().createObject("Lid");
  lid.setPosition(green.position());
  lid.setRotation(green.rotation());
  lid.addComponent<engine::BoxCollider2D>().setSize({3.4f, 3.4f});
  const engine::Handle<engine::SceneObject> first = run.creator().spawns().at(0);
  float held = 0.0f;
  float longest = 0.0f;
  for (int i = 0; i < 60 * 60 && first; ++i) {
    run.frame();
    held = first && isHeld(*first) ? held + 1.0f / 60.0f : 0.0f;
    longest = std::max(longest, held);
  }
  EXPECT_FALSE(first) << "the blob is still on the field";
  EXPECT_LE(longest, AutoplayBot::kStuckSeconds * AutoplayBot::kTries + 0.5f);
  EXPECT_EQ(goalOfType(run.scene(), 2).judged(), 0);
}

// The demo bot on generated maps, early, middle and late levels: most judged blobs land in
// the goal of their colour, whatever the tilted goals and blocks in the way.
TEST(MapAutoplay, TheBotDeliversMostBlobsOnGeneratedMaps) {
  PlaySceneOptions options;
  options.bots = playBots(false);
  for (int level : {3, 12, 51})
    for (std::uint64_t seed : {3u, 4u}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      ProceduralFixture f(level, seed, {}, options);
      f.load();
      f.frames(3600);  // a minute: every pole group is in and one may be moving
      const auto [judged, correct] = deliveries(f.scene());
      EXPECT_GE(correct, 8);
      EXPECT_GE(correct, 0.7 * judged);
    }
}

// The bot maps the field anew only when it has changed: every change that can shut or open a
// way must show, and a pole that merely trembles must not.
TEST(MapAutoplay, TheFieldCountsAsChangedWhenAPieceAppearsGoesOrMovesPastTheDrift) {
  struct Case {
    const char* change;
    std::function<void(engine::Scene&, engine::SceneObject&)> apply;
    bool changed;
  };
  const float drift = BotScenery::kDrift;
  const Case cases[] = {
      {"nothing", [](engine::Scene&, engine::SceneObject&) {}, false},
      {"a small shift", [drift](engine::Scene&, engine::SceneObject& p) { p.setPosition({0.5f * drift, 1.0f, 0.0f}); }, false},
      {"a shift past the drift", [drift](engine::Scene&, engine::SceneObject& p) { p.setPosition({2.0f * drift, 1.0f, 0.0f}); }, true},
      {"its group moving", [drift](engine::Scene& s, engine::SceneObject&) { s.find("Group")->setPosition({0.0f, 2.0f * drift, 0.0f}); }, true},
      {"a turn", [](engine::Scene&, engine::SceneObject& p) { p.setRotation(30.0f); }, true},
      {"hidden", [](engine::Scene&, engine::SceneObject& p) { p.setActive(false); }, true},
      {"its hidden group shown", [](engine::Scene& s, engine::SceneObject&) { s.find("Hidden")->setActive(true); }, true},
      {"removed", [](engine::Scene& s, engine::SceneObject& p) { s.destroy(p); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    engine::Scene scene;
    engine::SceneObject& group = scene.createObject("Group");
    engine::SceneObject& pole = scene.createObject("Pole", &group);
    pole.setPosition({0.0f, 1.0f, 0.0f});
    pole.addComponent<engine::CircleCollider2D>();
    engine::SceneObject& hidden = scene.createObject("Hidden");
    scene.createObject("HiddenPole", &hidden).addComponent<engine::BoxCollider2D>();
    hidden.setActive(false);
    BotScenery scenery;
    scenery.settle(scene);
    EXPECT_EQ(scenery.shown().size(), 1u);
    c.apply(scene, pole);
    EXPECT_EQ(scenery.changed(), c.changed);
    scenery.settle(scene);
    EXPECT_FALSE(scenery.changed());
  }
}

// The bot carries a blob at a pace in game time and holds the finger a short lead ahead of
// it: at a high frame rate, where the blob moves only at every second or third frame, a
// finger pushed on every frame ran ahead and cut corners into other goals.
TEST(MapAutoplay, TheBotPlaysALevelAlikeAtThirtySixtyAndAHundredFortyFourFramesASecond) {
  PlaySceneOptions options;
  options.bots = playBots(false);
  for (int rate : {30, 60, 144}) {
    SCOPED_TRACE(std::to_string(rate) + " frames a second");
    ProceduralFixture f(12, 3, {}, options);
    f.load();
    f.frames(90 * rate, 1.0f / static_cast<float>(rate));  // a minute and a half of game time
    const auto [judged, correct] = deliveries(f.scene());
    EXPECT_GE(correct, 25);
    EXPECT_EQ(judged, correct);
  }
}

}  // namespace
}  // namespace blobfall
