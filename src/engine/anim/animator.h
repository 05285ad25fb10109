#pragma once
// An animator: a state machine over clips, driven by triggers addressed by the hash of
// their names. Updated by the engine after the frame's routines, on game time or real time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

/// Notified when the animator enters and leaves the state it is attached to.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onStateEnter() {}
  virtual void onStateExit() {}
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be null: an empty state
  /// When the clip ends (non-looping): go to this state ("" stays).
  std::string next;
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

/// A transition taken when `trigger` is set while in `from` ("" = any state).
struct AnimatorTransition {
  std::string from;
  int trigger = 0;
  std::string to;
};

/// The state machine definition, shared by every animator that runs it.
struct AnimatorController {
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;
};

enum class AnimatorUpdateMode { Scaled, Unscaled };

class Animator : public Component {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

  void setController(std::shared_ptr<const AnimatorController> controller);
  /// Sets a trigger: consumed by the first transition that takes it, else kept until reset.
  void setTrigger(int hash);
  void setTrigger(const std::string& name);
  void resetTrigger(int hash);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(int hash) const;
  /// Enters `state` at once, from its start.
  void play(const std::string& state);
  const std::string& currentState() const;
  float stateTime() const { return stateTime_; }

  /// Advances by the scaled or unscaled frame time (as `updateMode` says). Called by the engine.
  void advance(float scaledDt, float unscaledDt);

  void awake() override;
  void onEnable() override;
  ~Animator() override;

 private:
  const AnimatorState* findState(const std::string& name) const;
  void enter(const AnimatorState* state);
  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float stateTime_ = 0.0f;
  std::vector<int> triggers_;
};

/// Plays single clips by name (the coin's flight).
class ClipPlayer : public Component {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

  void addClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  /// Starts the named clip from its beginning; false when unknown.
  bool play(const std::string& name);
  bool isPlaying() const { return playing_ != nullptr; }

  void advance(float scaledDt, float unscaledDt);
  void awake() override;
  ~ClipPlayer() override;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
  std::shared_ptr<AnimationClip> playing_;
  float time_ = 0.0f;
};

}  // namespace engine
