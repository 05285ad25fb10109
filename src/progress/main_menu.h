#pragma once
// Scene flow for the menu, play and end-of-level buttons: back to the menu, restart, the
// next hand-made level and the next procedural level (which the won level's end screen has
// stored already, see LevelAdvance). Scenes are addressed by build index relative to the
// active one. Its start creates the record of level 1 on a fresh install;
// in the menu it also opens the hand-made levels the player has earned: level k once "Wins"
// is at least k - 1, by appending the missing records in order (records are never changed).

#include "engine/core/component.h"

namespace blobfall {

class MainMenu : public engine::Component {
 public:
  /// The menu's build index.
  static constexpr int kMenuScene = 0;
  /// The last hand-made level wins can open.
  static constexpr int kLastHandMadeLevel = 19;

  /// Loads the menu (build index 0).
  void GoToMenu();
  /// Reloads the active scene; the procedural scene decides itself whether to replay its map.
  void Restart();
  /// Loads the scene after the active one; after the last level, the menu.
  void NextLevel();
  /// Plays the next procedural level: the end screen of the won level stored it with the
  /// win, so this loads the procedural scene again, which starts at "currlv".
  void NextLevelProcedural();

  void start() override;

 private:
  void load(int buildIndex);
};

}  // namespace blobfall
