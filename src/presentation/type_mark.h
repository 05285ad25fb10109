#pragma once
// The shape mark of a blob or goal type (circle, triangle, square, diamond), so the game can
// be played without telling the colours apart. It reads the type of the blob or goal on its
// parent object every time it draws, so powers and the rush re-mark at once.

#include "engine/render/drawable.h"

namespace blobfall {

class TypeMark : public engine::Drawable {
 public:
  /// Size of the mark in the parent's local units.
  float size = 0.2f;

  /// The mark's shape for a blob type.
  static engine::Shape shapeFor(int type);
  void draw(engine::DrawList& list) override;

 private:
  int currentType() const;
};

}  // namespace blobfall
