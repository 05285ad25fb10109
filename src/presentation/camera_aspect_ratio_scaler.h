#pragma once
// Moves a camera with the shape of its screen: the further the screen's aspect is from the
// reference resolution's, the further the camera goes from where it was placed, along its
// own axes by the zoom factors. The backdrop camera behind the play field uses it to keep
// the painted ground in view when a wide window stretches the backdrop over its height.
// In: the camera's screen size. Out: the object's position, every frame.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace blobfall {

class CameraAspectRatioScaler : public engine::Component {
 public:
  /// The screen the scene was laid out for, pixels; a zero component turns the scaler off.
  engine::Vec2 ReferenceResolution{};
  /// How far the camera goes along its right (x), up (y) and forward (z) axes per unit of
  /// aspect difference.
  engine::Vec3 ZoomFactor{1.0f, 1.0f, 1.0f};
  /// Where the camera was placed, taken when it starts.
  engine::Vec3 OriginPosition{};

  void start() override;
  void update() override;
};

}  // namespace blobfall
