#pragma once
// The points a wrong delivery cost, shown where it happened: the goals report a miss with
// their world position, and the mark's label ("−2") is placed over that goal on the canvas
// and shown afresh, so its animation (a short rise and fade, scene data) plays each time.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class MissMark : public engine::Component {
 public:
  /// The mark's object, placed on the canvas over the goal and shown for each miss.
  engine::Handle<engine::SceneObject> mark;
  /// Its text, set to the points lost.
  engine::Handle<engine::Text> label;
  /// Canvas units the mark sits above the goal's centre.
  float lift = 90.0f;

  /// Shows that `points` were lost at the goal at `world`.
  void Show(engine::Vec3 world, int points);
  /// The text shown for a loss of `points`.
  static std::string textFor(int points);
};

}  // namespace blobfall
