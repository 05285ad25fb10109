#pragma once
// A glurbo on the field: a trigger that a blob's body (its capsule, the collider goals judge
// too) picks up by touching it. It tells its creator and goes; the small circles of a blob's
// rim and every other shape pass through it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider2D;
}

namespace blobfall {

class GlurboCreator;

class Glurbo : public engine::Component {
 public:
  /// Set by the creator that places the glurbo.
  void SetCreator(GlurboCreator& glurboCreator);

  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Handle<GlurboCreator> glurboCreator_;
};

}  // namespace blobfall
