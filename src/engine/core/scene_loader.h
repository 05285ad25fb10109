#pragma once
// How a component asks for another scene: the engine implements this and hands it to every
// scene it builds. Loads take effect at the end of the current frame.

namespace engine {

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  /// Replaces the running scene with the one of build index `index` at the end of this frame;
  /// false (and nothing happens) when there is no such scene.
  virtual bool loadScene(int index) = 0;
  /// Whether a scene of build index `index` exists.
  virtual bool hasScene(int index) const = 0;
};

}  // namespace engine
