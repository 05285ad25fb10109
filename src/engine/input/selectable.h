#pragma once
// A selectable: the object it sits on can be picked by a finger. Touching one of the
// object's colliders selects it; with `deselectOnUp` lifting that finger deselects it.

#include <functional>

#include "engine/core/component.h"
#include "engine/input/fingers.h"

namespace engine {

class Selectable : public Component {
 public:
  ~Selectable() override;

  bool deselectOnUp = true;
  /// Called with the selecting finger.
  std::function<void(const Finger&)> onSelect;
  std::function<void()> onDeselect;

  bool isSelected() const { return selected_; }
  /// The id of the finger that selected it (valid while selected).
  int fingerId() const { return fingerId_; }
  void select(const Finger& finger);
  void deselect();

  void awake() override;
  void onDisable() override;

 private:
  bool selected_ = false;
  int fingerId_ = 0;
};

/// Picks selectables under new fingers and lets go of them when their finger lifts. The
/// engine runs it once per frame right after input; a finger selects the selectable whose
/// collider lies nearest under it (within `kTouchRadius` world units).
class SelectionSystem {
 public:
  static constexpr float kTouchRadius = 0.15f;
  static void update(class Scene& scene, const Fingers& fingers);
};

}  // namespace engine
