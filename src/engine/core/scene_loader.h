#pragma once
// How a component asks for another scene: the engine implements this and hands it to every
// scene it builds. Loads take effect at the end of the current frame.

#include <memory>

namespace engine {

/// How far a background scene load has come. The engine updates it once per frame.
struct SceneLoadProgress {
  /// Rises from 0 to 0.9 while the scene is being built; 1 once it has replaced the old one.
  float progress = 0.0f;
  /// The new scene is the active one.
  bool isDone = false;
};

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  /// Replaces the running scene with the one of build index `index` at the end of this frame;
  /// false (and nothing happens) when there is no such scene.
  virtual bool loadScene(int index) = 0;
  /// Builds the scene of build index `index` over the coming frames while the current one
  /// runs on, then replaces it; nullptr (and nothing happens) when there is no such scene.
  virtual std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int index) = 0;
  /// Whether a scene of build index `index` exists.
  virtual bool hasScene(int index) const = 0;
};

}  // namespace engine
