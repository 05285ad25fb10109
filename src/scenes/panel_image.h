#pragma once
// A window panel: a rounded rectangle whose corners keep one radius in canvas units, so a
// large panel has the gentle corners of a small one instead of the image's proportional
// ones.

#include "engine/ui/image.h"

namespace blobfall {

class PanelImage : public engine::Image {
 public:
  /// Corner radius in canvas units.
  float cornerRadius = 56.0f;

  void draw(engine::DrawList& list) override;
};

}  // namespace blobfall
