/*
 * Maps a finger's x to a value and the value back to a knob place. While one finger is held,
 * update sends its position through valueAt and setValue, and draw finds the knob again through
 * knobPlace. The held finger's id lasts between updates until it lifts, vanishes, or the slider is
 * disabled.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/input/fingers.h"

namespace engine {

void Slider::setValueWithoutNotify(float value) {
  // std::clamp needs its bounds in order, so a minValue above maxValue works too.
  value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::setValue(float value) {
  const float before = value_;
  setValueWithoutNotify(value);
  // Compared after clamping: on 0..1, setting 1.5 while at 1 notifies nobody.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

float Slider::valueAt(float canvasX) {
  const Rect r = rect();
  // With the left edge at 100 and width 400, x 200 gives 0.25; zero width gives 0 instead of
  // dividing.
  const float t = r.size.x > 0.0f ? std::clamp((canvasX - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
  return valueAtPlace ? valueAtPlace(t) : minValue + (maxValue - minValue) * t;
}

float Slider::knobPlace() const {
  if (placeOfValue) return std::clamp(placeOfValue(value_), 0.0f, 1.0f);
  const float span = maxValue - minValue;
  return span != 0.0f ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::update() {
  const Fingers* all = fingers();
  if (!all || !interactable) {
    dragFinger_.reset();
    return;
  }
  // A second finger cannot take over a drag.
  if (!dragFinger_) {
    for (const Finger& f : all->all())
      if (f.down && reachedAt(f.screenPosition)) {
        dragFinger_ = f.id;
        break;
      }
  }
  if (!dragFinger_) return;
  const Finger* f = all->find(*dragFinger_);
  if (!f) {
    dragFinger_.reset();
    return;
  }
  setValue(valueAt(toCanvas(f->screenPosition).x));
  // Released last, so the lifting position still counts.
  if (f->up) dragFinger_.reset();
}

void Slider::onDisable() { dragFinger_.reset(); }

void Slider::draw(DrawList& list) {
  const Rect r = rect();
  const float t = knobPlace();
  // A pill-shaped track across the middle, filled up to the knob, the knob on top.
  const float trackHeight = r.size.y * 0.3f;
  const float midY = r.min.y + r.size.y * 0.5f;
  const float knobX = r.min.x + r.size.x * t;
  const float faint = interactable ? 1.0f : 0.5f;
  auto faded = [faint](Color c) { return Color{c.r, c.g, c.b, c.a * faint}; };
  list.addRoundedRect(DrawList::Space::Canvas, sortingOrder, r.centre(), {r.size.x, trackHeight}, trackHeight * 0.5f,
                      faded(trackColor));
  if (knobX > r.min.x)
    list.addRoundedRect(DrawList::Space::Canvas, sortingOrder, {(r.min.x + knobX) * 0.5f, midY},
                        {knobX - r.min.x, trackHeight}, trackHeight * 0.5f, faded(fillColor));
  // As wide as the rectangle is high, the knob overhangs by half that at either end.
  list.addQuad(DrawList::Space::Canvas, sortingOrder, Shape::Circle, {knobX, midY}, {r.size.y, r.size.y}, 0.0f,
               faded(knobColor));
}

}  // namespace engine
