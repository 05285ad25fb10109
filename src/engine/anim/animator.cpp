/*
 * Advances state machines and single clips by the frame's time, both through a ClipCursor that
 * writes the pose and fires events. Components enter a scene registry in awake, and the system's
 * update walks copies of those lists. An animator first lets a set trigger switch its state, then
 * plays the current clip and hands leftover time to the next state. Events and behaviours may
 * switch playback midway, so the cursor's restart count is compared before and after to tell
 * whether a result still applies.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

/// Enough hops for any chain of states that ends within one frame; stops a ring of empty
/// clips from spinning forever.
constexpr int kMaxStateHops = 16;

float frameTime(AnimatorUpdateMode mode, float scaledDt, float unscaledDt) {
  return mode == AnimatorUpdateMode::Unscaled ? unscaledDt : scaledDt;
}

}  // namespace

// --- Animator ------------------------------------------------------------------------

Animator::~Animator() { scene().unregister(this); }

void Animator::awake() { scene().registry<Animator>().push_back(this); }

void Animator::onEnable() {
  running_ = true;
  // Cleared before entering, so a trigger set by a behaviour's onStateEnter survives to the next
  // advance.
  triggers_.clear();
  enterDefault();
}

void Animator::onDisable() { running_ = false; }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The pointer refers into the old controller's states, which may be gone by now. Dropping it
  // first also means enterDefault runs no exit behaviours for the old state.
  state_ = nullptr;
  triggers_.clear();
  if (running_) enterDefault();
}

void Animator::setTrigger(int hash) {
  // Held at most once, so setting a trigger twice before it is taken causes one transition.
  if (!isTriggerSet(hash)) triggers_.push_back(hash);
}

void Animator::setTrigger(const std::string& name) { setTrigger(nameHash(name)); }

void Animator::resetTrigger(int hash) { std::erase(triggers_, hash); }

void Animator::resetTrigger(const std::string& name) { resetTrigger(nameHash(name)); }

bool Animator::isTriggerSet(int hash) const {
  return std::find(triggers_.begin(), triggers_.end(), hash) != triggers_.end();
}

void Animator::play(const std::string& state) {
  if (const AnimatorState* found = findState(state))
    enter(*found);
  else
    Log::warning("Animator on " + object().name() + ": no state named '" + state + "'");
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

const AnimatorState* Animator::findState(const std::string& name) const {
  if (!controller_) return nullptr;
  for (const AnimatorState& state : controller_->states)
    if (state.name == name) return &state;
  return nullptr;
}

void Animator::enterDefault() {
  if (controller_ && !controller_->states.empty()) enter(controller_->states.front());
}

void Animator::enter(const AnimatorState& state) {
  const AnimatorState* old = state_;
  state_ = &state;
  stateTime_ = 0.0f;
  cursor_.restart();
  // Taken after the restart, so a higher count later means a behaviour entered another state from
  // inside its callback. If an exit behaviour of A calls play("C") on the way to B, the count goes
  // from 5 to 6, and A's remaining exits and B's enters are skipped.
  const int entered = cursor_.restartCount();
  // Behaviours may move the machine themselves; the newest move wins.
  if (old)
    for (const auto& behaviour : old->behaviours)
      if (behaviour && cursor_.restartCount() == entered) behaviour->onStateExit();
  for (const auto& behaviour : state.behaviours)
    if (behaviour && cursor_.restartCount() == entered) behaviour->onStateEnter();
}

void Animator::takeTransition() {
  for (const AnimatorTransition& t : controller_->transitions) {
    if (!t.from.empty() && t.from != state_->name) continue;
    if (!isTriggerSet(t.trigger)) continue;
    // Consumed before entering, so a behaviour can set it again for a later advance. It is spent
    // even when the target state is unknown; other set triggers stay.
    resetTrigger(t.trigger);
    if (const AnimatorState* to = findState(t.to))
      enter(*to);
    else
      Log::warning("Animator on " + object().name() + ": transition to unknown state '" + t.to + "'");
    return;
  }
}

void Animator::advance(float scaledDt, float unscaledDt) {
  if (!controller_ || !state_) return;
  // Events and behaviours may replace the controller; its states stay valid through this call.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  takeTransition();
  float dt = frameTime(updateMode, scaledDt, unscaledDt);
  // state_ is tested each time because a behaviour may install a controller without states, which
  // leaves it null.
  for (int hop = 0; hop < kMaxStateHops && state_; ++hop) {
    const AnimatorState& state = *state_;
    stateTime_ += dt;
    if (!state.clip) return;
    const int restarts = cursor_.restartCount();
    const std::optional<float> leftover = cursor_.advance(*state.clip, object(), dt);
    // The controller is compared as well, since installing one without states restarts nothing and
    // the count alone would miss it.
    const bool moved = cursor_.restartCount() != restarts || controller_ != controller;
    if (moved || !leftover || state.next.empty()) return;
    const AnimatorState* next = findState(state.next);
    if (!next) {
      Log::warning("Animator on " + object().name() + ": next state '" + state.next + "' is unknown");
      return;
    }
    enter(*next);
    if (cursor_.restartCount() != restarts + 1) return;  // a behaviour moved on already
    // A 0.5 s clip standing at 0.4 and advanced by 0.2 leaves 0.1, which the next state plays in
    // this same frame.
    dt = *leftover;
  }
}

// --- ClipPlayer ----------------------------------------------------------------------

ClipPlayer::~ClipPlayer() { scene().unregister(this); }

void ClipPlayer::awake() { scene().registry<ClipPlayer>().push_back(this); }

void ClipPlayer::addClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  for (auto& entry : clips_) {
    if (entry.first == name) {
      // Replacing a clip that is playing does not disturb it: playing_ keeps the old one until
      // play is called again.
      entry.second = std::move(clip);
      return;
    }
  }
  clips_.emplace_back(name, std::move(clip));
}

bool ClipPlayer::play(const std::string& name) {
  for (const auto& entry : clips_) {
    if (entry.first != name || !entry.second) continue;
    playing_ = entry.second;
    cursor_.restart();
    return true;
  }
  return false;
}

void ClipPlayer::advance(float scaledDt, float unscaledDt) {
  if (!playing_) return;
  const std::shared_ptr<const AnimationClip> clip = playing_;  // an event may start another clip
  const int restarts = cursor_.restartCount();
  const std::optional<float> leftover =
      cursor_.advance(*clip, object(), frameTime(updateMode, scaledDt, unscaledDt));
  // A leftover means the clip ended. If an event called play, playing_ already holds the newly
  // started clip, perhaps the same one, and must be kept.
  if (leftover && cursor_.restartCount() == restarts) playing_.reset();
}

// --- AnimationSystem -----------------------------------------------------------------

void AnimationSystem::update(Scene& scene) {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Players made during the pass wait for the next frame; hidden or destroyed ones skip.
  const std::vector<Animator*> animators = scene.registry<Animator>();
  for (Animator* a : animators)
    if (a->isActiveAndEnabled()) a->advance(scaled, unscaled);
  const std::vector<ClipPlayer*> players = scene.registry<ClipPlayer>();
  for (ClipPlayer* p : players)
    if (p->isActiveAndEnabled()) p->advance(scaled, unscaled);
}

}  // namespace engine
