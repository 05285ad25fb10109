#pragma once
// A level button of the level-select screen: open only when the saved level list holds an
// unlocked record for its level; until then it is greyed out under its lock image. It looks
// again each time its screen is shown. With a level list set it asks that list, which the
// buttons of one screen share, instead of reading the file itself.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "progress/level_list.h"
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
  /// The screen's shared level list; empty: the button reads the levels file itself.
  engine::Handle<LevelList> levelList;

  /// Reads the record of `levelnr`; true only when it exists and is unlocked.
  bool checkAccess();
  /// Reads the record again and shows the button open or locked (the button on this object
  /// turns interactable or not, the lock image hides or shows).
  void showAccess();

  void awake() override;
  void onEnable() override;
};

}  // namespace blobfall
