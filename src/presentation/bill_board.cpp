/*
 * Copies the main camera's rotation onto the object; without a camera the rotation stays
 * unchanged.
 */
#include "presentation/bill_board.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace blobfall {

void BillBoard::update() {
  if (const engine::Camera* camera = engine::Camera::main(scene())) object().setRotation(camera->object().rotation());
}

}  // namespace blobfall
