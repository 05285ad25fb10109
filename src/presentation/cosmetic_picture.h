#pragma once
// Draws the cosmetics' pictures (their pieces stand in the cosmetics' table) from the built-in
// shapes, placed where they are worn or fitted into a frame.

#include <span>
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "meta/cosmetics.h"

namespace blobfall {

/// Where the picture goes: `origin` is the point it is worn at, `unit` the length of one blob
/// width along x and y (y may be negative for a space whose y runs down), turned `degrees`
/// (anticlockwise on screen).
struct CosmeticPlacement {
  engine::Vec2 origin{};
  engine::Vec2 unit{1.0f, 1.0f};
  float degrees = 0.0f;
};

/// Adds the picture of `pieces` to `list` in `space` at `order`, placed by `placement`.
void drawCosmetic(engine::DrawList& list, engine::DrawList::Space space, int order, std::span<const CosmeticPiece> pieces,
                  const CosmeticPlacement& placement);

/// The middle and the size of the picture of `pieces` in blob widths, for fitting it into a frame.
void cosmeticBounds(std::span<const CosmeticPiece> pieces, engine::Vec2& centre, engine::Vec2& size);

}  // namespace blobfall
