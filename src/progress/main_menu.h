#pragma once
// Scene flow for the menu, play and end-of-level buttons: back to the menu, restart, the
// next hand-made level and the next procedural level. Scenes are addressed by build index
// relative to the active one. Its start creates the record of level 1 on a fresh install;
// in the menu it also opens the hand-made levels the player has earned: level k once "Wins"
// is at least k - 1, by appending the missing records in order (records are never changed).

#include "engine/core/component.h"

namespace blobfall {

class MainMenu : public engine::Component {
 public:
  /// The menu's build index.
  static constexpr int kMenuScene = 0;
  /// The map looks, taken in turn.
  static constexpr int kMapLooks = 4;
  /// The look changes on entering every sixth procedural level.
  static constexpr int kLevelsPerLook = 6;
  /// The last hand-made level wins can open.
  static constexpr int kLastHandMadeLevel = 19;

  /// Loads the menu (build index 0).
  void GoToMenu();
  /// Reloads the active scene; the procedural scene decides itself whether to replay its map.
  void Restart();
  /// Loads the scene after the active one; after the last level, the menu.
  void NextLevel();
  /// Goes on to the next procedural level: a new map, and every sixth level a new look.
  void NextLevelProcedural();

  void start() override;

 private:
  void load(int buildIndex);
};

}  // namespace blobfall
