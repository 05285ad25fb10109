#pragma once
// The demo bot: plays a level through the same finger input a player uses. It takes one blob
// at a time, steers it around poles, blocks and other goals into the opening of the nearest
// goal that accepts its type right now (letting go above an upright one, pushing it into a
// tilted one), and presses the buttons a player would (the continue offer's decline). It
// never draws from the engine's shared random source.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/input_feeder.h"
#include "play/bot_path_field.h"
#include "play/button_press.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace blobfall {

class BlobCreator;

class AutoplayBot : public engine::Component, public engine::InputFeeder {
 public:
  static constexpr int kFingerId = 4242;
  /// Longest the bot holds one blob before letting go, in seconds of game time.
  static constexpr float kMaxHoldSeconds = 6.0f;
  /// A held blob that moved less than this in `kStallSeconds` is lifted clear of what holds it.
  static constexpr float kStallDistance = 0.3f;
  static constexpr float kStallSeconds = 1.0f;

  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<engine::Button> declineButton;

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

  engine::SceneObject* chooseBlob() const;
  /// The goal that accepts `type` now and lies nearest to `from`.
  bool targetFor(int type, engine::Vec2 from, Target& target) const;
  /// A point of `blob` to press, on screen, that no control covers.
  bool grabPoint(const engine::Fingers& fingers, const engine::SceneObject& blob, engine::Vec2& screen) const;
  void dragTowards(engine::Fingers& fingers, engine::SceneObject& blob);
  /// Restarts the stall clock while the held blob moves; a stalled blob is lifted a moment.
  void watchForStall(engine::Vec2 position);
  /// Where the held blob goes next on its way into `target`, and whether it is being lifted
  /// clear; false when it should be let go.
  bool plan(const engine::SceneObject& blob, const Target& target, engine::Vec2& waypoint, bool& lifting);
  void letGo(engine::Fingers& fingers);
  bool toScreen(engine::Vec2 world, engine::Vec2& screen) const;
  bool holding(const engine::SceneObject& blob) const;

  Phase phase_ = Phase::Idle;
  engine::Handle<engine::SceneObject> blob_;
  engine::Vec2 fingerAt_{};
  float phaseTime_ = 0.0f;
  engine::Vec2 stallFrom_{};   // where the held blob was when the stall clock last restarted
  float stallTime_ = 0.0f;
  BotPathField roomy_;     // planned for the blob's full size with room to spare
  BotPathField squeezed_;  // for a blob that must squeeze through
  float unstickTime_ = 0.0f;  // left of a move straight up that frees a blob caught on a pole
  int pathAge_ = 0;  // frames since the path field was built; moving poles need fresh ones
  ButtonPress buttonPress_{kFingerId};
};

}  // namespace blobfall
