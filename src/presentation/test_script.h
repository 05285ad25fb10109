#pragma once
// An interface element that slides in: made at its start position, it moves right by a
// fixed step every frame until it reaches its end position. In: the two positions and the
// step, canvas units. Out: the element's anchored x.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
}

namespace blobfall {

class TestScript : public engine::Component {
 public:
  int startPosition = 0;
  int endPosition = 0;
  /// Canvas units per frame.
  int adder = 1;

  void awake() override;
  void update() override;

 private:
  engine::Handle<engine::RectTransform> rectTransform_;
};

}  // namespace blobfall
