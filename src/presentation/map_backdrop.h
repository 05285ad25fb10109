#pragma once
// The painted background of the map looks: a sky gradient with the look's scenery (planets,
// hills, lava, aurora), drawn behind the field. The geometry of a look is built once when it
// is chosen; only a few glows breathe from frame to frame.

#include <vector>

#include "engine/render/drawable.h"

namespace blobfall {

class MapBackdrop : public engine::Drawable {
 public:
  /// Paints look `look` (0 to 3) from now on; any other value paints nothing.
  void setLook(int look);
  /// The look being painted, or −1.
  int look() const { return look_; }

  void draw(engine::DrawList& list) override;

 private:
  int look_ = -1;
  std::vector<engine::DrawGeometry> layers_;
};

}  // namespace blobfall
