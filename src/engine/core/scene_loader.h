#pragma once
// How a component asks for another scene: the engine implements this and hands it to every
// scene it builds. Loads take effect at the end of the current frame; a background load
// builds the new scene over several frame ends while the current one runs on.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/scene.h"

namespace engine {

/// How far a background scene load has come. The engine updates it at the end of frames.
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
  /// A later load request supersedes it: its progress then stays where it was.
  virtual std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int index) = 0;
  /// Whether a scene of build index `index` exists.
  virtual bool hasScene(int index) const = 0;
  /// Takes `step` as a later part of the build of `scene`, which is being built now (see
  /// `buildLater`). This plain loader runs it at once.
  virtual void deferBuildStep(Scene& scene, std::function<void()> step) {
    (void)scene;
    step();
  }
};

/// Leaves part of the build of `scene` for after its builder has returned: in a background
/// load `step` runs at the end of a later frame, one step per frame; in an immediate load
/// right after the builder. Either way it runs before any component of the scene wakes, and
/// steps run in the order given. Without an engine (a scene built in a test) it runs at once.
/// Call it only from a scene builder or a step, for the scene being built: asked for any other
/// scene, the engine stops a debug build there and in a release build logs an error and runs
/// the step at once.
inline void buildLater(Scene& scene, std::function<void()> step) {
  if (SceneLoader* loader = scene.context().loader)
    loader->deferBuildStep(scene, std::move(step));
  else
    step();
}

}  // namespace engine
