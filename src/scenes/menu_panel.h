#pragma once
// A rounded panel with a corner radius of its own and an optional rim. Rounded images round
// their corners in proportion to their size, which suits buttons but turns large cards into
// pills; cards and windows of the menu use this instead.

#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace blobfall {

class MenuPanel : public engine::UiElement {
 public:
  engine::Color color{};
  /// Corner radius in canvas units.
  float radius = 48.0f;
  /// Drawn around the fill, `rimWidth` canvas units wide (0: no rim).
  engine::Color rimColor{};
  float rimWidth = 0.0f;

  void draw(engine::DrawList& list) override;
};

}  // namespace blobfall
