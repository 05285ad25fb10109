#pragma once
// The scenes a program can load: builders addressed by build index, and sandbox scenes
// addressed by name (`--scene sandbox:NAME`), one small scene per engine feature.

#include <functional>
#include <map>
#include <string>

namespace engine {

class Scene;

/// Fills a fresh scene with its objects; runs inside `Scene::construct`.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneList {
  std::map<int, SceneBuilder> byIndex;
  std::map<std::string, SceneBuilder> sandboxes;

  /// The builder for an index, or nullptr.
  const SceneBuilder* find(int index) const {
    auto it = byIndex.find(index);
    return it == byIndex.end() ? nullptr : &it->second;
  }
  const SceneBuilder* findSandbox(const std::string& name) const {
    auto it = sandboxes.find(name);
    return it == sandboxes.end() ? nullptr : &it->second;
  }
};

}  // namespace engine
