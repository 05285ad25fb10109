/*
 * Turns finger presses into clicks and draws the button with its label. update() stores the id of
 * the first finger that goes down on the button and calls click() when that same finger lifts
 * inside the rectangle. draw() reads the stored id through pressed() to choose the darker, smaller
 * look, so both depend on pressedFinger_.
 */
#include "engine/ui/button.h"

#include <cmath>

#include "engine/input/fingers.h"

namespace engine {

void Button::click() {
  if (interactable && onClick) onClick();
}

void Button::update() {
  const Fingers* all = fingers();
  if (!all || !interactable) {
    pressedFinger_.reset();
    return;
  }
  const Rect r = rect();
  for (const Finger& f : all->all()) {
    // Only the press asks what lies on top; the release needs just the rectangle. A finger with
    // both flags set in one update presses and clicks in the same pass.
    if (f.down && !pressedFinger_ && reachedAt(f.screenPosition)) pressedFinger_ = f.id;
    if (!pressedFinger_ || f.id != *pressedFinger_ || !f.up) continue;
    // Released before the callback runs, so onClick already sees pressed() as false.
    pressedFinger_.reset();
    if (r.contains(toCanvas(f.screenPosition))) click();
  }
  // A finger that vanished without lifting (focus loss) lets go without a click.
  if (pressedFinger_ && !all->find(*pressedFinger_)) pressedFinger_.reset();
}

void Button::onDisable() { pressedFinger_.reset(); }

void Button::draw(DrawList& list) {
  // Pressed: darker and a little smaller; not interactable: greyed and faint.
  Color c = color;
  float shrink = 1.0f;
  if (!interactable) {
    const float grey = (c.r + c.g + c.b) / 3.0f;
    c = {grey, grey, grey, c.a * 0.5f};
  } else if (pressed()) {
    c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    shrink = 0.95f;
  }
  const Rect r = rect();
  drawShape(list, shape, r.centre(), r.size * shrink, c);
  if (label.empty()) return;
  DrawText text;
  text.text = label;
  text.position = r.centre();
  text.size = fontSize * shrink * std::abs(rectTransform().scale().y);
  text.color = {labelColor.r, labelColor.g, labelColor.b, labelColor.a * (interactable ? 1.0f : 0.5f) * color.a};
  text.bold = true;
  list.addText(DrawList::Space::Canvas, sortingOrder, std::move(text));
}

}  // namespace engine
