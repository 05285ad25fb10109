#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bots/human_paced_bot.h"
#include "bots/play_bots.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "play/blob_creator.h"
#include "play/delivery_watch.h"
#include "play/score_rule.h"
#include "scenes/hand_made_level.h"
#include "scenes/level_file.h"

namespace blobfall {
namespace {

using engine::Vec2;

// Four upright goals on the floor, a few poles: a level either bot can finish.
LevelFile openField(int supply) {
  LevelFile level;
  level.poles = {{-3.0f, 2.0f}, {3.0f, 2.0f}, {0.0f, -1.0f}};
  level.goals = {LevelPiece{{-4.5f, -6.0f}, 0.0f}, LevelPiece{{-1.5f, -6.0f}, 0.0f}, LevelPiece{{1.5f, -6.0f}, 0.0f},
                 LevelPiece{{4.5f, -6.0f}, 0.0f}};
  level.supply = supply;
  level.quota = 1;
  level.starScores = {10, 20, 30};
  return level;
}

enum class Player { Nobody, Instant, HumanPaced };

struct LevelRun {
  engine::Engine engine;
  LevelRun(const LevelFile& level, Player player, std::uint64_t seed) : engine(scenes(level, player)) {
    engine::Random::seed(seed);
    engine::Random::setFixedSeed(seed);
    engine.loadScene(1);
  }
  ~LevelRun() { engine::Random::setFixedSeed(std::nullopt); }
  engine::Scene& scene() { return *engine.scene(); }
  template <class T>
  T* find() {
    const auto all = scene().findAll<T>();
    return all.empty() ? nullptr : all.front();
  }
  void frame(float dt) {
    engine.fingers().beginFrame();
    engine.frame(dt);
  }
  int judged() {
    int n = 0;
    for (const ScoreRule* rule : scene().findAll<ScoreRule>()) n += rule->judged();
    return n;
  }

 private:
  static engine::SceneList scenes(const LevelFile& level, Player player) {
    engine::SceneList list;
    PlaySceneOptions options;
    if (player != Player::Nobody) options.bots = playBots(player == Player::HumanPaced);
    list.byIndex[1] = [level, options](engine::Scene& scene) { buildLevelScene(scene, options, level); };
    return list;
  }
};

struct FingerTrace {
  std::vector<Vec2> at;
  std::vector<bool> down;
  int judged = 0;
  bool ended = false;
};

FingerTrace playHumanPaced(float dt, std::uint64_t seed, float seconds) {
  LevelRun run(openField(6), Player::HumanPaced, seed);
  // Blobs falling as slowly as the generated levels let them, so the bot catches some.
  run.scene().physics().setGravity({0.0f, -3.0f});
  FingerTrace trace;
  const int frames = static_cast<int>(seconds / dt);
  for (int i = 0; i < frames && !trace.ended; ++i) {
    run.frame(dt);
    const HumanPacedBot* bot = run.find<HumanPacedBot>();
    trace.at.push_back(bot->finger());
    trace.down.push_back(bot->fingerDown());
    trace.ended = run.find<BlobCreator>()->gameEnded();
  }
  trace.judged = run.judged();
  return trace;
}

// The bot's pace is what the measurements rest on: it must hold at every frame rate, and a
// seeded run must repeat exactly.
TEST(HumanPacedBot, KeepsAPersonsPaceAtEveryFrameRateAndRepeats) {
  for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(dt);
    const FingerTrace trace = playHumanPaced(dt, 7, 120.0f);
    EXPECT_TRUE(trace.ended);
    EXPECT_GT(trace.judged, 0);

    int firstPress = -1;
    int lastRelease = -1;
    for (std::size_t i = 2; i < trace.at.size(); ++i) {
      const Vec2 v0 = (trace.at[i - 1] - trace.at[i - 2]) * (1.0f / dt);
      const Vec2 v1 = (trace.at[i] - trace.at[i - 1]) * (1.0f / dt);
      EXPECT_LE(v1.length(), HumanPacedBot::kTopSpeed * 1.001f) << "frame " << i;
      EXPECT_LE((v1 - v0).length() / dt, HumanPacedBot::kTopAcceleration * 1.01f) << "frame " << i;
      if (trace.down[i] && !trace.down[i - 1]) {
        if (firstPress < 0) firstPress = static_cast<int>(i);
        // A press never follows a release by less than the wait.
        if (lastRelease >= 0) {
          EXPECT_GE((static_cast<float>(i - lastRelease) + 0.5f) * dt, HumanPacedBot::kReleaseWait);
        }
      }
      if (!trace.down[i] && trace.down[i - 1]) lastRelease = static_cast<int>(i);
    }
    // Nothing is seen before a sight delay has passed.
    ASSERT_GE(firstPress, 0);
    EXPECT_GE(static_cast<float>(firstPress + 1) * dt, HumanPacedBot::kSightDelay);
  }
  const FingerTrace a = playHumanPaced(1.0f / 60.0f, 3, 30.0f);
  const FingerTrace b = playHumanPaced(1.0f / 60.0f, 3, 30.0f);
  ASSERT_EQ(a.at.size(), b.at.size());
  for (std::size_t i = 0; i < a.at.size(); ++i) ASSERT_EQ(a.at[i], b.at[i]) << "frame " << i;
}

// A blob dropped over an open goal reaches it untouched when nobody plays, and every blob
// the instant bot delivers went through its finger.
TEST(DeliveryWatch, CountsTheBlobsNoFingerTouched) {
  for (const Player player : {Player::Nobody, Player::Instant}) {
    LevelFile level = openField(3);
    level.poles.clear();
    // One wide row of goals: whatever drops falls into one.
    level.goals = {LevelPiece{{-4.5f, -6.0f}, 0.0f}, LevelPiece{{-1.5f, -6.0f}, 0.0f}, LevelPiece{{1.5f, -6.0f}, 0.0f},
                   LevelPiece{{4.5f, -6.0f}, 0.0f}};
    LevelRun run(level, player, 5);
    for (int i = 0; i < 60 * 60 && !run.find<BlobCreator>()->gameEnded(); ++i) run.frame(1.0f / 60.0f);
    const int judged = run.judged();
    ASSERT_GT(judged, 0);
    EXPECT_EQ(run.find<DeliveryWatch>()->untouched(), player == Player::Nobody ? judged : 0);
  }
}

}  // namespace
}  // namespace blobfall
