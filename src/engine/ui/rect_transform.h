#pragma once
// Where a user-interface element sits, in canvas units (origin top left, y down). The
// element's rectangle is placed relative to its parent element's rectangle (or the whole
// canvas for a top-level element): `anchor` picks a point of the parent (0,0 top left,
// 1,1 bottom right), the anchored position moves the element's `pivot` away from it.
// The anchored position is the object's local position, and the object's local scale
// scales the element about its pivot, so animation curves on position and scale move UI.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle in canvas units.
struct Rect {
  /// Top-left corner, canvas units.
  Vec2 min{};
  /// Width and height, canvas units.
  Vec2 size{};

  Vec2 max() const { return min + size; }
  Vec2 centre() const { return min + size * 0.5f; }
  /// Whether `p` lies inside or on the edge.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform : public Component {
 public:
  /// Point of the parent rectangle the element hangs from, 0..1 on each axis.
  Vec2 anchor{0.5f, 0.5f};
  /// Point of the element's own rectangle that is placed, 0..1 on each axis.
  Vec2 pivot{0.5f, 0.5f};
  /// Unscaled size in canvas units.
  Vec2 size{100.0f, 100.0f};

  /// Offset of the pivot from the anchor point, canvas units (the object's local x/y).
  Vec2 anchoredPosition() const;
  /// Moves the pivot to `position` canvas units from the anchor point.
  void setAnchoredPosition(Vec2 position);

  /// The element's rectangle on the canvas, after every scale up the hierarchy.
  Rect rect() const;
  /// The product of the local scales of this element and its parent elements.
  Vec2 scale() const;

 private:
  struct Layout {
    Rect rect;
    Vec2 scale{1.0f, 1.0f};
  };
  Layout layout() const;
};

}  // namespace engine
