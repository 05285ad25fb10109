#pragma once
// The best stars won on one hand-made level, as three small stars on its level button: as
// many lit as the preference store keeps for the level (0 to 3), the rest dim. Read each
// time the button is shown, so a level won since shows its stars on the way back.

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}

namespace blobfall {

class LevelStars : public engine::Component {
 public:
  int levelnr = 0;
  std::array<engine::Handle<engine::Image>, 3> stars;
  engine::Color lit{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color dim{0.0f, 0.0f, 0.0f, 0.22f};

  /// The stars kept for `levelnr`.
  int best() const;
  void awake() override { show(); }
  void onEnable() override { show(); }

 private:
  void show();
};

}  // namespace blobfall
