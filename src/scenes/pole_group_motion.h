#pragma once
// The authored movement of the pole groups: each group's animator rests until the trigger
// "MoveObj", then sways the group side to side (with a slight bob) in a smooth loop; the next
// "MoveObj" brings it back to rest.

#include <memory>

namespace engine {
struct AnimatorController;
}

namespace blobfall {

/// The sway of one group: side-to-side reach and bob height in world units, one loop in seconds.
struct GroupSway {
  float reach = 0.75f;
  float bob = 0.0f;
  float period = 6.0f;
};

/// A controller for a group object that rests at its parent's origin.
std::shared_ptr<const engine::AnimatorController> poleGroupMotion(const GroupSway& sway);

}  // namespace blobfall
