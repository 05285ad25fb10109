#pragma once
// A panel: a rounded rectangle whose corners keep one radius in canvas units, so a large
// panel or card has the gentle corners of a small one instead of the image's proportional
// ones (which suit buttons but turn large cards into pills), with an optional rim.

#include "engine/ui/image.h"

namespace blobfall {

class PanelImage : public engine::Image {
 public:
  /// Corner radius in canvas units.
  float cornerRadius = 56.0f;
  /// Drawn around the fill, `rimWidth` canvas units wide (0: no rim).
  engine::Color rimColor{};
  float rimWidth = 0.0f;

  void draw(engine::DrawList& list) override;
};

}  // namespace blobfall
