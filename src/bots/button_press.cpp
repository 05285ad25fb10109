/*
 * Splits a button press over two calls, with down_ carrying the state between them: while it is
 * set, another press does nothing until lift or cancel clears it. Callers check pressable
 * themselves before pressing.
 */
#include "bots/button_press.h"

#include "engine/core/scene.h"
#include "engine/input/fingers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace blobfall {

bool ButtonPress::pressable(const engine::Button* button) {
  return button && button->isActiveAndEnabled() && button->interactable;
}

void ButtonPress::press(engine::Fingers& fingers, engine::Button& button) {
  if (down_) return;
  const auto mapping = engine::CanvasMapping::forViewport(button.scene().context().screenSize);
  fingers.press(fingerId_, mapping.toViewport(button.rect().centre()));
  down_ = true;
}

bool ButtonPress::lift(engine::Fingers& fingers) {
  if (!down_) return false;
  fingers.release(fingerId_);
  down_ = false;
  return true;
}

void ButtonPress::cancel(engine::Fingers* fingers) {
  // Without fingers nothing is released, but the state still resets.
  if (down_ && fingers) fingers->release(fingerId_);
  down_ = false;
}

}  // namespace blobfall
