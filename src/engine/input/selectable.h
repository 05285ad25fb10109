#pragma once
// A selectable: the object it sits on can be picked by a finger. Touching one of the
// object's colliders selects it; with `deselectOnUp` lifting that finger deselects it.

#include <functional>

#include "engine/core/component.h"
#include "engine/input/fingers.h"

namespace engine {

/// Makes its object pickable by touch. Registers with its scene when built, so the
/// selection system finds it; hiding or destroying it deselects it (with notification).
class Selectable : public Component {
 public:
  ~Selectable() override;

  /// Lifting the selecting finger deselects.
  bool deselectOnUp = true;
  /// Called with the selecting finger.
  std::function<void(const Finger&)> onSelect;
  /// Called when a selection ends (finger lifted, `deselect`, hidden or destroyed).
  std::function<void()> onDeselect;

  bool isSelected() const { return selected_; }
  /// The id of the finger that selected it (valid while selected).
  int fingerId() const { return fingerId_; }
  /// Selects with `finger` and notifies; does nothing when already selected.
  void select(const Finger& finger);
  /// Ends the selection and notifies; does nothing when not selected.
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
  /// Radius around a finger's world point that counts as touching, world units.
  static constexpr float kTouchRadius = 0.15f;
  /// Selects under fingers that went down this frame (those begun over the UI excepted;
  /// nothing without a main camera), then deselects for fingers lifted this frame.
  static void update(class Scene& scene, const Fingers& fingers);
};

}  // namespace engine
