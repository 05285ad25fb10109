#pragma once
// Drives a blob's body so that the spot a finger grabbed stays under the finger. When one of
// the blob's reference points is selected, the follower remembers where the body sat relative
// to the world point under the fingers; from then on every frame moves a drag point on screen
// by the counted fingers' average movement, and every physics step sets the body's velocity to
// reach the drag point's world spot plus that offset within the step, adds an impulse towards
// it and caps the result. The step applies while the fingers rest too, so a held blob hangs
// still. Physics trails the frame clock, so a step aims where the fingers were at the step's
// own time: the release velocity of a fling is the finger's, whatever the frame rate.
// A blob squeezed into scenery (pushed into a narrow wedge, partly inside a bar, some of its
// points beyond it) can hold so fast that no pull gets it going: one that lags behind the
// finger by more than its radius and barely moves for `kJammedSeconds` while scenery cuts
// through it pops out to the finger, or beside it where it fits.
// In: the selectable of one reference point and the scene's fingers; out: the body's velocity.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class RigidBody2D;
class Selectable;
struct Finger;
}  // namespace engine

namespace blobfall {

class DragFollower : public engine::Component {
 public:
  /// Impulse per world unit still to go, added after the velocity is set.
  static constexpr float kImpulsePerUnit = 30.0f;
  /// Fastest the drag moves the body, world units per second: a fast swipe crosses a phone's
  /// screen (the 22-unit play field) in about a quarter of a second. Real flings stay below it;
  /// a blob that comes free of a pole far behind the finger catches up at this pace instead of
  /// being shot through whatever lies on the way.
  static constexpr float kMaxSpeed = 80.0f;
  /// How long a held blob may stay stuck behind the finger before it pops out, seconds.
  static constexpr float kJammedSeconds = 0.3f;

  bool ignoreStartedOverGui = true;
  bool ignoreIsOverGui = false;
  int requiredFingerCount = 0;
  engine::Handle<engine::Selectable> selectable;
  /// Empty: the scene's main camera.
  engine::Handle<engine::Camera> camera;
  /// Where the body is driven, world position; kept after the drag ends.
  engine::Vec3 destination{};

  /// Whether the follower is driving the body now (its point selected, fingers counting).
  bool holding() const { return holding_; }

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  std::vector<const engine::Finger*> countedFingers() const;
  engine::Camera* view() const;
  /// Takes in this frame's finger movement once, whichever handler runs first.
  void follow();
  /// Aims `destination` at the drag point `along` (0 to 1) of the way through this frame's movement.
  void aim(float along);
  void drive();
  /// Counts the time the body has been stuck behind the finger and pops it out when it is due.
  void unjam();
  /// Whether a pole, a bar or a wall lies between the body and one of its reference points.
  bool cutByScenery() const;
  /// Whether a blob of `radius` fits at `at` without meeting anything but itself.
  bool clearAt(engine::Vec2 at, float radius) const;
  /// `at` if the blob fits there, else the nearest of a ring of spots around it that it fits.
  std::optional<engine::Vec2> clearSpotNear(engine::Vec2 at, float radius) const;

  engine::Handle<engine::RigidBody2D> body_;
  bool holding_ = false;
  std::int64_t followedFrame_ = -1;
  engine::Vec2 frameStart_{};  // drag point when this frame began, screen pixels
  engine::Vec2 frameMove_{};   // the counted fingers' average movement this frame, pixels
  engine::Vec3 grabOffset_{};  // body position minus the world point under the fingers at the grab
  engine::Vec3 jamAt_{};    // where the body was when it last fell behind the finger
  float jammedFor_ = 0.0f;  // seconds since, while it stayed near there
};

}  // namespace blobfall
