/*
 * Puts the element at its start x, keeping its y, then adds a fixed step per frame.
 */
#include "presentation/test_script.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace blobfall {

void TestScript::awake() {
  rectTransform_ = object().getComponent<engine::RectTransform>();
  if (!rectTransform_) return;
  const engine::Vec2 at = rectTransform_->anchoredPosition();
  if (at.x != static_cast<float>(startPosition)) rectTransform_->setAnchoredPosition({static_cast<float>(startPosition), at.y});
}

void TestScript::update() {
  if (!rectTransform_) return;
  const engine::Vec2 at = rectTransform_->anchoredPosition();
  // Tested before the step, so x may stop past the end: 0, 4, 8, 12 for an end of 10.
  if (at.x < static_cast<float>(endPosition))
    rectTransform_->setAnchoredPosition({at.x + static_cast<float>(adder), at.y});
}

}  // namespace blobfall
