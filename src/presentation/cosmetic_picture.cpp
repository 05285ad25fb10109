/*
 * Turns a cosmetic's list of pieces into quads, and measures the same list so that a caller can
 * choose a placement that fits it.
 */
#include "presentation/cosmetic_picture.h"

#include <algorithm>
#include <cmath>

namespace blobfall {
namespace {

engine::Vec2 turned(engine::Vec2 v, float degrees) {
  return engine::Affine2::trs({}, degrees, {1.0f, 1.0f}).applyVector(v);
}

}  // namespace

void drawCosmetic(engine::DrawList& list, engine::DrawList::Space space, int order, std::span<const CosmeticPiece> pieces,
                  const CosmeticPlacement& placement) {
  // A space whose y runs down mirrors the turn as well.
  const float sense = placement.unit.y < 0.0f ? -1.0f : 1.0f;
  for (const CosmeticPiece& piece : pieces) {
    // Scaled first and turned about the origin after, so the picture turns as a whole. With unit
    // {1, -1} and 90 degrees, a piece at (1, 0) lands at (0, -1), which is up where y runs down.
    const engine::Vec2 offset =
        turned({piece.at.x * placement.unit.x, piece.at.y * placement.unit.y}, placement.degrees * sense);
    const engine::Vec2 size{piece.size.x * std::abs(placement.unit.x), piece.size.y * std::abs(placement.unit.y)};
    list.addQuad(space, order, piece.shape, placement.origin + offset, size,
                 (placement.degrees + piece.degrees) * sense, piece.color);
  }
}

void cosmeticBounds(std::span<const CosmeticPiece> pieces, engine::Vec2& centre, engine::Vec2& size) {
  engine::Vec2 low{0.0f, 0.0f};
  engine::Vec2 high{0.0f, 0.0f};
  bool first = true;
  for (const CosmeticPiece& piece : pieces) {
    const engine::Vec2 a{piece.at.x - piece.size.x * 0.5f, piece.at.y - piece.size.y * 0.5f};
    const engine::Vec2 b{piece.at.x + piece.size.x * 0.5f, piece.at.y + piece.size.y * 0.5f};
    // The first piece replaces the zeros, which would otherwise pull the origin into the box: a
    // lone piece from 0.4 to 0.6 would measure 0 to 0.6. With no pieces the size stays 0.
    low = first ? a : engine::Vec2{std::min(low.x, a.x), std::min(low.y, a.y)};
    high = first ? b : engine::Vec2{std::max(high.x, b.x), std::max(high.y, b.y)};
    first = false;
  }
  centre = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
  size = {high.x - low.x, high.y - low.y};
}

}  // namespace blobfall
