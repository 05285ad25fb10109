#pragma once
// A bot that plays at a person's pace, to measure what a person can do with a level. It has
// one finger and sees the field as it was a quarter of a second ago; it makes up its mind at
// most ten times a second, and moves its finger no faster and with no more acceleration than
// a hand on a phone. It presses where it saw a blob's middle (a miss when the blob has gone
// from under the finger since; it then looks again), carries the blob above a point drawn in
// the middle of the mouth of a goal of its colour (into that point when the goal is tilted)
// and lets go; after every release it waits a moment. Every number of its pace is fixed here:
// tuning the game against it must never tune it. It draws only from its own generator, made
// from the run's seed, so a seeded run repeats.

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "bots/bot_buttons.h"
#include "bots/bot_path_field.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/input/input_feeder.h"
#include "play/blob_types.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace blobfall {

class BlobCreator;
class GoalCreator2;

class HumanPacedBot : public engine::Component, public engine::InputFeeder {
 public:
  static constexpr int kFingerId = 4343;
  /// How old the field the bot sees is, seconds of game time.
  static constexpr float kSightDelay = 0.25f;
  /// Shortest time between two decisions, seconds of game time.
  static constexpr float kThinkSeconds = 0.1f;
  /// The finger's top speed, world units per second, and top acceleration, units per s².
  static constexpr float kTopSpeed = 30.0f;
  static constexpr float kTopAcceleration = 150.0f;
  /// Seconds between a release and the finger's next move towards a blob.
  static constexpr float kReleaseWait = 0.2f;
  /// The share of a goal's mouth, around its middle, that the aim is drawn from.
  static constexpr float kMouthShare = 0.6f;
  /// Longest it holds one blob before letting go, seconds of game time.
  static constexpr float kMaxHoldSeconds = 8.0f;
  /// A held blob whose way to its goal got no shorter for this long is let go.
  static constexpr float kStuckSeconds = 2.0f;

  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<GoalCreator2> goalCreator;

  /// The continue offer's controls.
  BotButtons buttons{kFingerId};

  void awake() override;
  ~HumanPacedBot() override;
  void feed(engine::Fingers& fingers) override;

  /// Presses that found no point of the blob under the finger.
  int misses() const { return misses_; }
  int grabs() const { return grabs_; }
  /// Where the finger is, world units, and whether it is down.
  engine::Vec2 finger() const { return finger_; }
  bool fingerDown() const { return down_; }

 private:
  enum class Phase { Looking, Pressing, Holding, Waiting };

  struct SeenBlob {
    engine::Handle<engine::SceneObject> blob;
    engine::Vec2 at{};
    int type = 0;
    float scale = 1.0f;
  };
  struct SeenGoal {
    engine::Handle<engine::SceneObject> goal;
    engine::Vec2 at{};
    float tilt = 0.0f;  // degrees
    int type = -1;      // the colour it takes; -1 when not shown
  };
  /// The field at one moment, as the bot will see it a sight delay later.
  struct Sight {
    double time = 0.0;
    engine::Vec2 finger{};
    std::vector<SeenBlob> blobs;
    std::array<SeenGoal, kBlobTypeCount> goals{};
  };

  void look();
  const Sight* seen() const;
  /// The sight a decision's time before `sight`, to tell how fast things move.
  const Sight* seenBefore(const Sight& sight) const;
  static const SeenBlob* find(const Sight& sight, const engine::SceneObject* blob);
  /// The goal for a blob of `type` at `from`: the nearest that takes it; with `anyGoal`, the
  /// nearest of all.
  static const SeenGoal* goalFor(const Sight& sight, int type, engine::Vec2 from, bool anyGoal);
  const SeenBlob* chooseBlob(const Sight& sight) const;
  void think(engine::Fingers& fingers);
  void thinkWhileHolding(engine::Fingers& fingers, const Sight& sight);
  /// A point `length` world units along the mapped way from `from`.
  engine::Vec2 along(engine::Vec2 from, float length) const;
  void moveFinger(float dt);
  void press(engine::Fingers& fingers);
  void release(engine::Fingers& fingers, bool gaveUp);
  int timesGivenUp(const engine::SceneObject* blob) const;

  engine::Rng rng_ = engine::Random::clockSeeded();
  double clock_ = 0.0;
  double lastThought_ = -1.0;
  std::deque<Sight> sights_;
  Phase phase_ = Phase::Looking;
  double phaseSince_ = 0.0;
  engine::Vec2 finger_{0.0f, 0.0f};
  engine::Vec2 velocity_{};
  engine::Vec2 fingerGoal_{0.0f, 0.0f};
  bool down_ = false;
  engine::Handle<engine::SceneObject> wanted_;  // the blob the finger goes for
  engine::Handle<engine::SceneObject> held_;
  engine::Handle<engine::SceneObject> heldGoal_;
  int heldGoalType_ = -1;  // the colour it took when chosen
  engine::Vec2 grabOffset_{};  // the finger from the blob's middle when it took hold
  float aimOffset_ = 0.0f;  // along the mouth, from its middle, world units
  int bestDistance_ = -1;
  double lastProgress_ = 0.0;
  std::vector<std::pair<engine::Handle<engine::SceneObject>, int>> givenUp_;
  BotScenery scenery_;
  BotPathField field_;
  const engine::SceneObject* mappedGoal_ = nullptr;
  const engine::SceneObject* mappedBlob_ = nullptr;
  engine::Vec2 mappedAim_{};
  int misses_ = 0;
  int grabs_ = 0;
};

}  // namespace blobfall
