#pragma once
// Keeps an object turned as the camera is, whatever its parent does: a shine on a tumbling
// decoration stays where the light comes from. In: the main camera's rotation. Out: the
// object's world rotation, every frame.

#include "engine/core/component.h"

namespace blobfall {

class BillBoard : public engine::Component {
 public:
  void update() override;
};

}  // namespace blobfall
