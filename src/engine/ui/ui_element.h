#pragma once
// Base of the drawn user-interface elements: each draws in canvas space inside the
// rectangle of its object's RectTransform (added on first use when the object has none).

#include "engine/render/drawable.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Fingers;

class UiElement : public Drawable {
 public:
  /// The object's RectTransform; one is added when the object has none yet.
  RectTransform& rectTransform();
  /// The element's rectangle in canvas units.
  Rect rect() { return rectTransform().rect(); }
  /// Whether the element catches fingers (and so counts as "over the UI").
  virtual bool isRaycastTarget() const { return false; }

  void awake() override;
  ~UiElement() override;

 protected:
  /// The scene's fingers, or nullptr when the scene has no input.
  const Fingers* fingers() const;
  /// Whether a finger going down at this viewport point lands on this element: inside its
  /// rectangle and not under another raycast target (its own children aside), so a window
  /// drawn over a button keeps the button from being pressed through it.
  bool reachedAt(Vec2 viewport);
  /// A viewport pixel position in canvas units.
  Vec2 toCanvas(Vec2 viewport) const;
  /// Draws `shape` filling the rectangle at this element's sorting order; rounded
  /// rectangles keep round corners (0.22 of the shorter side) at any aspect.
  void drawShape(DrawList& list, Shape shape, Vec2 centre, Vec2 size, Color color) const;
};

}  // namespace engine
