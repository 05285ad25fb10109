#pragma once
// Stretches a background to fill the screen: the object's scale is set so its picture (a
// sprite, or the painted map backdrop) covers what the camera that shows backgrounds sees,
// keeping the picture's proportions unless told not to. In: the camera's view and the
// picture's size at scale 1. Out: the object's local scale, at start and, while
// `ExecuteOnUpdate` is set, every physics step (so it rests while the game is frozen).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace blobfall {

class FullScreenTransform : public engine::Component {
 public:
  bool KeepAspectRatio = true;
  bool ExecuteOnUpdate = true;

  /// Scales the picture over the whole view; with `keepAspect` by the larger of the two
  /// factors on both axes, so it covers the view without being distorted.
  void Resize(bool keepAspect);

  void start() override;
  void fixedUpdate() override;

 private:
  /// The picture's size at the object's current scale, or nothing when it has none.
  engine::Vec2 pictureSize() const;
};

}  // namespace blobfall
