#pragma once
// Where the playback of one clip stands. Shared by the animator's states and the clip
// player: it moves the clip's time, writes the pose and fires each event the time passes.

#include <optional>

namespace engine {

class AnimationClip;
class SceneObject;

/// Playback position in one clip, in seconds of clip time (wrapped for looping clips).
class ClipCursor {
 public:
  /// Back to the start; events at time 0 fire on the next advance.
  void restart() {
    time_ = 0.0f;
    fresh_ = true;
    ++restarts_;
  }
  /// Clip time in seconds.
  float time() const { return time_; }
  /// Grows with every `restart`: lets an owner see that an event restarted playback.
  int restartCount() const { return restarts_; }

  /// Moves `dt` seconds on: writes the clip's pose at the new time into `root`, then fires
  /// the events passed, each at most once per call (a step longer than a looping clip fires
  /// every event once, never a burst). Returns the seconds left over past the end of a
  /// non-looping clip once it has ended, nothing while it runs or loops. An event that
  /// restarts this cursor stops the events after it; the returned value then describes the
  /// advance before the restart.
  std::optional<float> advance(const AnimationClip& clip, SceneObject& root, float dt);

 private:
  float time_ = 0.0f;
  bool fresh_ = true;  // nothing fired yet: events at time 0 are still due
  int restarts_ = 0;
};

}  // namespace engine
