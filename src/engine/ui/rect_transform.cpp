/*
 * Computes an element's canvas rectangle and accumulated scale by recursing up to the outermost
 * RectTransform. Nothing is cached, so each call to rect() or scale() walks the hierarchy again
 * and sees the latest positions and scales.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return object().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 position) {
  object().setLocalPosition({position.x, position.y, object().localPosition().z});
}

Rect RectTransform::rect() const { return layout().rect; }

Vec2 RectTransform::scale() const { return layout().scale; }

RectTransform::Layout RectTransform::layout() const {
  Layout parent{{{0.0f, 0.0f}, Canvas::kReferenceResolution}, {1.0f, 1.0f}};
  // The search starts at the parent object so that this transform is not found as its own outer
  // one.
  if (SceneObject* up = object().parent())
    if (const RectTransform* outer = up->getComponentInParent<RectTransform>()) parent = outer->layout();
  const Vec3 local = object().localScale();
  Layout out;
  out.scale = {parent.scale.x * local.x, parent.scale.y * local.y};
  const Vec2 anchorPoint{parent.rect.min.x + anchor.x * parent.rect.size.x,
                         parent.rect.min.y + anchor.y * parent.rect.size.y};
  const Vec2 offset = anchoredPosition();
  // Only the parent's scale stretches the offset; the element's own scale leaves the pivot in
  // place. A centred 200×100 element at offset (0, 100) with scale 2 puts its pivot at (540, 1060)
  // and its corner at (340, 960).
  const Vec2 pivotPoint = anchorPoint + Vec2{offset.x * parent.scale.x, offset.y * parent.scale.y};
  out.rect.size = {size.x * out.scale.x, size.y * out.scale.y};
  out.rect.min = pivotPoint - Vec2{pivot.x * out.rect.size.x, pivot.y * out.rect.size.y};
  return out;
}

}  // namespace engine
