#pragma once
// The painted background of the map looks, drawn behind the field. A look's scenery is
// painted once, when the look is chosen; while drawing, only a few glows breathe and the
// aurora sways.

#include "engine/render/drawable.h"
#include "presentation/map_painter.h"

namespace blobfall {

class MapBackdrop : public engine::Drawable {
 public:
  /// Paints look `look` (0 to 3) from now on; any other value paints nothing.
  void setLook(int look);
  /// The look being painted, or −1.
  int look() const { return look_; }

  void draw(engine::DrawList& list) override;

 private:
  void drawRibbon(engine::DrawList& list, const AuroraRibbon& ribbon, float time) const;
  int look_ = -1;
  BackdropPicture picture_;
};

}  // namespace blobfall
