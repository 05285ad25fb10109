#pragma once
// An animator: a state machine over clips, driven by triggers addressed by the hash of
// their names. Updated by the engine after the frame's routines, on game time or real time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_cursor.h"
#include "engine/core/component.h"

namespace engine {

/// Notified when the animator enters and leaves the state it is attached to.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  /// The animator has just entered the state (its clip starts from 0).
  virtual void onStateEnter() {}
  /// The animator is leaving the state for another (or the same one, restarted).
  virtual void onStateExit() {}
};

/// One state: a clip to play and the behaviours told when it is entered and left.
struct AnimatorState {
  /// Unique within its controller; `play` and transitions address states by it.
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be null: an empty state, which never ends
  /// When the clip ends (non-looping): go to this state ("" stays).
  std::string next;
  /// Told of entry and exit; shared by every animator running the controller.
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

/// A transition taken when `trigger` is set while in `from` ("" = any state).
struct AnimatorTransition {
  std::string from;
  /// `nameHash` of the trigger's name.
  int trigger = 0;
  std::string to;
};

/// The state machine definition, shared by every animator that runs it.
struct AnimatorController {
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;
};

/// Which clock drives an animator: game time (stops under a freeze) or real time.
enum class AnimatorUpdateMode { Scaled, Unscaled };

/// Runs a controller on its object. Each time it is enabled it starts over in the default
/// state with no triggers set, as a freshly shown object plays its animation from the start.
/// At most one trigger transition is taken per advance; a state that ends hands the rest of
/// the frame's time to its `next`.
class Animator : public Component {
 public:
  /// Which clock drives it.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

  /// Runs `controller` from its default state: at once when enabled, else once enabled.
  void setController(std::shared_ptr<const AnimatorController> controller);
  /// Sets a trigger: consumed by the first transition that takes it, else kept until reset.
  void setTrigger(int hash);
  void setTrigger(const std::string& name);
  /// Clears a trigger that no transition has taken yet.
  void resetTrigger(int hash);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(int hash) const;
  /// The triggers set and not yet taken, in the order they were set (a trigger set again
  /// keeps its first place until it is reset). Transitions still take them in controller order.
  const std::vector<int>& pendingTriggers() const { return triggers_; }
  /// Enters `state` at once, from its start (an unknown name logs a warning).
  void play(const std::string& state);
  /// The current state's name ("" before a controller runs).
  const std::string& currentState() const;
  /// Seconds spent in the current state, on the animator's clock.
  float stateTime() const { return stateTime_; }

  /// Advances by the scaled or unscaled frame time (as `updateMode` says). Called by the engine.
  void advance(float scaledDt, float unscaledDt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  ~Animator() override;

 private:
  const AnimatorState* findState(const std::string& name) const;
  void enter(const AnimatorState& state);
  void enterDefault();
  void takeTransition();
  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float stateTime_ = 0.0f;
  std::vector<int> triggers_;
  ClipCursor cursor_;
  bool running_ = false;  // enabled: between onEnable and onDisable
};

/// Plays single clips by name (the coin's flight). A non-looping clip stops on its last
/// pose; a looping one plays until another is started.
class ClipPlayer : public Component {
 public:
  /// Which clock drives it.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

  /// Adds `clip` under `name`, replacing a clip of that name.
  void addClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  /// Starts the named clip from its beginning; false when unknown.
  bool play(const std::string& name);
  bool isPlaying() const { return playing_ != nullptr; }

  /// Advances by the scaled or unscaled frame time (as `updateMode` says). Called by the engine.
  void advance(float scaledDt, float unscaledDt);
  void awake() override;
  ~ClipPlayer() override;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
  std::shared_ptr<AnimationClip> playing_;
  ClipCursor cursor_;
};

/// The frame's animation pass: advances every active animator and clip player of a scene
/// by the frame's scaled and unscaled time. The engine runs it after the routines.
class AnimationSystem {
 public:
  /// Advances them by `Time::deltaTime` and `Time::unscaledDeltaTime`.
  static void update(Scene& scene);
};

}  // namespace engine
