#pragma once
// The painted background of the map looks, drawn in the backdrop behind the field (over the
// whole window when the scene has a window camera). A look's scenery is painted once, when
// the look is chosen, and placed by the object's position and scale; while drawing, only a
// few glows breathe and the aurora sways.

#include <optional>
#include <vector>

#include "engine/render/drawable.h"
#include "presentation/map_painter.h"

namespace blobfall {

class MapBackdrop : public engine::Drawable {
 public:
  /// Paints look `look` (0 to 3) from now on; any other value paints nothing.
  void setLook(int look);
  /// The look being painted, or −1.
  int look() const { return look_; }
  /// The painting's size in world units at the object's scale.
  engine::Vec2 boundsSize() const;

  void draw(engine::DrawList& list) override;

 private:
  void drawRibbon(engine::DrawList& list, const AuroraRibbon& ribbon, float time) const;
  /// From the painting's units to the world, by the object's position and scale.
  engine::Affine2 placement() const;
  /// The strokes placed, made again when the placement changes.
  const std::vector<BackdropStroke>& placedStrokes();
  int look_ = -1;
  BackdropPicture picture_;
  std::vector<BackdropStroke> placed_;
  std::optional<engine::Affine2> placedBy_;
};

}  // namespace blobfall
