#pragma once
// A glurbo on the field: a trigger that a blob's body (its capsule, the collider goals judge
// too) picks up by touching it. It tells its creator and goes; the small circles of a blob's
// rim and every other shape pass through it. A finger that taps it does not take it, and a
// player may well try: the creator is told of the tap, so it can say what takes one.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider2D;
}

namespace blobfall {

class GlurboCreator;

class Glurbo : public engine::Component {
 public:
  /// How far from its centre a finger counts as on it: its glow's reach, world units.
  float tapRadius = 0.9f;

  /// Set by the creator that places the glurbo.
  void SetCreator(GlurboCreator& glurboCreator);

  void onTriggerEnter(engine::Collider2D& other) override;
  void update() override;

 private:
  engine::Handle<GlurboCreator> glurboCreator_;
};

}  // namespace blobfall
