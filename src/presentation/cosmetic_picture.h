#pragma once
// The pictures of the nine cosmetics, drawn from the built-in shapes: each is a few pieces
// laid out in blob widths (y up) around the point where it is worn: a hat's around the top
// of the blob, glasses' around the middle between the eyes, a mustache's under them.

#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace blobfall {

struct CosmeticPiece {
  engine::Shape shape = engine::Shape::Square;
  engine::Vec2 at{};
  engine::Vec2 size{};
  /// Anticlockwise, y up.
  float degrees = 0.0f;
  engine::Color color{};
};

/// The pieces of `item`'s picture; none for a name that is no cosmetic.
std::span<const CosmeticPiece> cosmeticPieces(std::string_view item);

/// Where the picture goes: `origin` is the point it is worn at, `unit` the length of one blob
/// width along x and y (y may be negative for a space whose y runs down), turned `degrees`
/// (anticlockwise on screen).
struct CosmeticPlacement {
  engine::Vec2 origin{};
  engine::Vec2 unit{1.0f, 1.0f};
  float degrees = 0.0f;
};

/// Adds `item`'s picture to `list` in `space` at `order`, placed by `placement`.
void drawCosmetic(engine::DrawList& list, engine::DrawList::Space space, int order, std::string_view item,
                  const CosmeticPlacement& placement);

/// The middle and the size of `item`'s picture in blob widths, for fitting it into a frame.
void cosmeticBounds(std::string_view item, engine::Vec2& centre, engine::Vec2& size);

}  // namespace blobfall
