/*
 * Gives elements their layout, input and drawing helpers. awake() makes sure a RectTransform
 * exists and enters the element in the scene registry, which Canvas searches for targets; the
 * destructor takes it out again. Subclasses call reachedAt() to accept a press and drawShape() to
 * draw.
 */
#include "engine/ui/ui_element.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& UiElement::rectTransform() {
  if (RectTransform* existing = object().getComponent<RectTransform>()) return *existing;
  return object().addComponent<RectTransform>();
}

void UiElement::awake() {
  Drawable::awake();
  rectTransform();
  scene().registry<UiElement>().push_back(this);
}

// The registry holds raw pointers, which must not outlive the element.
UiElement::~UiElement() { scene().unregister(this); }

const Fingers* UiElement::fingers() const { return scene().context().fingers; }

Vec2 UiElement::toCanvas(Vec2 viewport) const {
  return CanvasMapping::forViewport(scene().context().screenSize).toCanvas(viewport);
}

bool UiElement::reachedAt(Vec2 viewport) {
  if (!rect().contains(toCanvas(viewport))) return false;
  const UiElement* top = Canvas::topmostTarget(scene(), viewport);
  // No target on top happens when this element is not a raycast target itself.
  if (top == nullptr || top == this) return true;
  // Climbs from the topmost target, so an image placed on a button as its child still presses the
  // button.
  for (const SceneObject* o = &top->object(); o != nullptr; o = o->parent())
    if (o == &object()) return true;
  return false;
}

void UiElement::drawShape(DrawList& list, Shape shape, Vec2 centre, Vec2 size, Color color) const {
  if (color.a <= 0.0f) return;
  if (shape == Shape::RoundedRect) {
    const float radius = 0.22f * std::min(std::abs(size.x), std::abs(size.y));
    list.addRoundedRect(DrawList::Space::Canvas, sortingOrder, centre, size, radius, color);
  } else {
    list.addQuad(DrawList::Space::Canvas, sortingOrder, shape, centre, size, 0.0f, color);
  }
}

}  // namespace engine
