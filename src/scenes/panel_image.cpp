#include "scenes/panel_image.h"

namespace blobfall {

void PanelImage::draw(engine::DrawList& list) {
  if (color.a <= 0.0f) return;
  const engine::Rect r = rect();
  list.addRoundedRect(engine::DrawList::Space::Canvas, sortingOrder, r.centre(), r.size,
                      cornerRadius * rectTransform().scale().y, color);
}

}  // namespace blobfall
