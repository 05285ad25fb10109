#pragma once
// A horizontal slider: a finger that goes down on it drags the knob; the value follows the
// finger's x across the rectangle, from `minValue` at the left edge to `maxValue` at the right,
// evenly or along a curve of the owner's.

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Slider : public UiElement {
 public:
  /// The value at the left edge and at the right edge.
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// The value at a place along the track (0 the left edge, 1 the right) and the place of a
  /// value; both empty: the value runs evenly from `minValue` to `maxValue`. Set both or
  /// neither, each the other's inverse, rising from `minValue` to `maxValue`.
  std::function<float(float)> valueAtPlace;
  std::function<float(float)> placeOfValue;
  /// False: faded, and fingers do not move it.
  bool interactable = true;
  /// Called with the new value whenever it changes (by finger or `setValue`).
  std::function<void(float)> onValueChanged;
  /// Colours of the track, of its part left of the knob, and of the knob.
  Color trackColor{0.0f, 0.0f, 0.0f, 0.35f};
  Color fillColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color knobColor{1.0f, 1.0f, 1.0f, 1.0f};

  float value() const { return value_; }
  /// Sets the value, held to the range; notifies when it changed.
  void setValue(float value);
  /// Sets the value, held to the range, without notifying.
  void setValueWithoutNotify(float value);
  bool dragging() const { return dragFinger_.has_value(); }

  bool isRaycastTarget() const override { return true; }
  void update() override;
  void onDisable() override;
  void draw(DrawList& list) override;

 private:
  float valueAt(float canvasX);
  /// Where the knob sits for the current value, 0..1.
  float knobPlace() const;
  float value_ = 0.0f;
  std::optional<int> dragFinger_;
};

}  // namespace engine
