#pragma once
// The loading screen: starts a level from the menu and shows how far the next scene has
// come. `Play` starts the procedural game at the stored level, `PlayGame(n)` the scene n
// places further on in the build list (the hand-made level n from the menu). While the
// engine builds the scene its progress runs 0..0.9; the slider shows it scaled to 0..1.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
struct SceneLoadProgress;
}  // namespace engine

namespace blobfall {

class MapLoader : public engine::Component {
 public:
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> levelName;
  /// Shown when a load starts and hidden again when the scene cannot be loaded.
  engine::Handle<engine::SceneObject> loadingScreen;
  /// The number passed to the last `PlayGame`.
  int LevelNumber = 0;

  /// Labels the screen with the stored level and loads the scene after this one.
  void Play();
  /// Labels the screen "Level n" and loads the scene n places after this one.
  void PlayGame(int levelNumber);

  /// The build index being loaded, or -1 while idle.
  int targetIndex() const { return target_; }

 private:
  void LoadAsynchronously(int index);
  /// One frame of the loading routine; false once it is over.
  bool loadStep();

  int target_ = -1;
  std::shared_ptr<const engine::SceneLoadProgress> operation_;
};

}  // namespace blobfall
