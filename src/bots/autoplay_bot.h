#pragma once
// The demo bot: plays a level through the same finger input a player uses. It takes one blob
// at a time, steers it around poles, blocks and other goals into the opening of the nearest
// goal that accepts its type right now (letting go above an upright one, pushing it into a
// tilted one), and presses the buttons a player would: the continue offer's watch control
// (its decline when there is none), a shown ad's close control once the ad has run, and the
// OK of the window that says an ad failed. A held blob must keep getting nearer to its goal:
// one that does not is lifted clear, then steered around the place where it stuck (another
// road, or another part of the goal's mouth), and at last let go. It carries the blob at a pace in world units per second, so it plays alike
// at any frame rate, and maps the field only when the field has changed. It never draws from
// the engine's shared random source.

#include <array>
#include <utility>
#include <vector>

#include "bots/bot_buttons.h"
#include "bots/bot_path_field.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/input_feeder.h"
#include "play/blob_types.h"

namespace engine {
class Button;
class SceneObject;
class Selectable;
}  // namespace engine

namespace blobfall {

class BlobCreator;
class GoalCreator2;
class ScoreRule;

class AutoplayBot : public engine::Component, public engine::InputFeeder {
 public:
  static constexpr int kFingerId = 4242;
  /// Longest the bot holds one blob before letting go, in seconds of game time.
  static constexpr float kMaxHoldSeconds = 8.0f;
  /// A held blob whose way to its goal got no shorter for this long, seconds of game time,
  /// has stuck: the bot tries the next way out of `kTries`, the last of which is letting go.
  static constexpr float kStuckSeconds = 1.2f;
  static constexpr int kTries = 4;
  /// Seconds of game time between letting go and taking the next blob.
  static constexpr float kCooldownSeconds = 0.1f;
  /// How fast the finger carries a blob along its way, world units per second of game time.
  static constexpr float kSpeed = 18.0f;
  /// How far the finger may run ahead of the blob, world units.
  static constexpr float kLead = 0.75f;

  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<GoalCreator2> goalCreator;
  /// The continue offer's controls: the bot watches the video whenever it is offered.
  BotButtons buttons{kFingerId};

  void awake() override;
  ~AutoplayBot() override;
  void feed(engine::Fingers& fingers) override;

 private:
  enum class Phase { Idle, Pressing, Dragging, Cooldown };

  /// A goal to steer into: the goal object and its trigger's centre.
  struct Target {
    const engine::SceneObject* goal = nullptr;
    engine::Vec2 centre{};
    bool upright = true;
  };

  /// Presses the control that takes a press now, if any, letting go of a held blob first.
  bool pressControl(engine::Fingers& fingers, bool levelEnded);
  /// Keeps `rules_` on the goals in the goal creator's slots.
  void followGoals();
  engine::SceneObject* chooseBlob() const;
  /// The goal that accepts `type` now and lies nearest to `from`; with a `fallback` of 0 or
  /// more, of the goals that do not accept it, the one that many places down the order of
  /// distance (wrapping).
  bool targetFor(int type, engine::Vec2 from, Target& target, int fallback = -1) const;
  /// How often the bot has let go of `blob` without bringing it nearer to a goal.
  int givenUp(const engine::SceneObject& blob) const;
  /// Lets go of the held blob and counts it as given up.
  void giveUp(engine::Fingers& fingers, float cooldown = kCooldownSeconds);
  /// A point of `blob` to press, on screen, that no control covers.
  bool grabPoint(const engine::Fingers& fingers, const engine::SceneObject& blob, engine::Vec2& screen) const;
  void dragTowards(engine::Fingers& fingers, engine::SceneObject& blob);
  /// Moves the finger so that the held blob goes to `waypoint`, at most `reach` world units
  /// further along than the finger was.
  void carry(engine::Fingers& fingers, const engine::SceneObject& blob, engine::Vec2 waypoint, float reach);
  /// Maps the field for the held blob and `target` when the last map no longer fits.
  void mapField(const engine::SceneObject& blob, const Target& target);
  /// The map for the held blob squeezed, drawn when first asked for after `mapField` drew anew.
  const BotPathField& squeezedField(const engine::SceneObject& blob, const Target& target);
  /// Maps the field into `field` for the held blob's centre at `radius`, its body kept
  /// `goalClearance` from other goals' triggers.
  void mapInto(BotPathField& field, const engine::SceneObject& blob, const Target& target, float radius,
               float goalClearance) const;
  /// Where the held blob goes next on its way into `target`, and whether it is being lifted
  /// clear; false when the bot has let go of it.
  bool plan(engine::Fingers& fingers, const engine::SceneObject& blob, const Target& target, engine::Vec2& waypoint,
            bool& lifting);
  /// Measures the held blob's progress by the length of its way, `distance` cells (-1: no
  /// way known); false when the bot gives up on it.
  bool watchProgress(engine::Vec2 position, int distance);
  void startHold(engine::SceneObject& blob);
  /// The point of `blob` a finger holds, if any.
  static engine::Selectable* selectedPoint(const engine::SceneObject& blob);
  /// Lets go; the next blob is taken once `cooldown` seconds of game time have passed.
  void letGo(engine::Fingers& fingers, float cooldown = kCooldownSeconds);

  Phase phase_ = Phase::Idle;
  engine::Handle<engine::SceneObject> blob_;
  engine::Handle<engine::Selectable> held_;  // the point of it the finger holds
  engine::Vec2 aim_{};         // where the finger puts the held blob, world units
  engine::Vec2 grabOffset_{};  // the finger from the blob's middle on screen, taken at the grab
  float phaseTime_ = 0.0f;
  float cooldown_ = kCooldownSeconds;
  int bestDistance_ = -1;      // the shortest way the held blob has had, cells
  float sinceProgress_ = 0.0f;  // seconds since its way last got shorter
  int tries_ = 0;             // ways out of being stuck tried in this hold
  std::array<engine::Handle<ScoreRule>, kBlobTypeCount> rules_;  // of the goals, slot by slot
  std::vector<engine::Vec2> avoid_;  // where the blob in `avoidFor_` stuck; its ways keep clear
  engine::Handle<engine::SceneObject> avoidFor_;
  std::vector<std::pair<engine::Handle<engine::SceneObject>, int>> givenUp_;
  BotScenery scenery_;
  BotPathField roomy_;     // planned for the blob's full size with room to spare
  BotPathField squeezed_;  // for a blob that must squeeze through
  bool replan_ = true;     // the held blob or the places it avoids changed since the last map
  bool squeezedFresh_ = false;
  const engine::SceneObject* plannedGoal_ = nullptr;
  float unstickTime_ = 0.0f;  // left of a move straight up that frees a blob caught on a pole
};

}  // namespace blobfall
