/*
 * Finds the item, measures its picture and draws it centred in the frame; an unknown item or an
 * empty picture draws nothing.
 */
#include "presentation/cosmetic_image.h"

#include <algorithm>

#include "presentation/cosmetic_picture.h"

namespace blobfall {

void CosmeticImage::draw(engine::DrawList& list) {
  const Cosmetic* cosmetic = findCosmetic(catalogue, item);
  if (!cosmetic) return;
  engine::Vec2 centre;
  engine::Vec2 size;
  cosmeticBounds(cosmetic->picture, centre, size);
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const engine::Rect frame = rect();
  // The smaller ratio keeps the whole picture inside: 2 by 1 in a frame of 100 by 80 gives 50,
  // drawn 100 by 50.
  const float unit = std::min(frame.size.x / size.x, frame.size.y / size.y);
  // Canvas y runs down: the picture's middle goes to the frame's middle.
  const engine::Vec2 middle = frame.centre();
  drawCosmetic(list, engine::DrawList::Space::Canvas, sortingOrder, cosmetic->picture,
               {{middle.x - centre.x * unit, middle.y + centre.y * unit}, {unit, -unit}, 0.0f});
}

}  // namespace blobfall
