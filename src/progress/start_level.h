#pragma once
// A level button of the level-select screen: open only when the saved level list holds an
// unlocked record for its level; until then it is greyed out under its lock image.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "progress/level_record.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class StartLevel : public engine::Component {
 public:
  /// The level this button starts.
  int levelnr = 0;
  /// Shown over the button while the level is locked.
  engine::Handle<engine::SceneObject> lockImage;
  /// The record last read for `levelnr`.
  std::optional<Level> level;

  /// Reads the record of `levelnr`; true only when it exists and is unlocked.
  bool checkAccess();
  /// Reads the record again and shows the button open or locked (the button on this object
  /// turns interactable or not, the lock image hides or shows).
  void showAccess();

  void awake() override;
};

}  // namespace blobfall
