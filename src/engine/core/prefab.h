#pragma once
// Templates: a template is a function that builds an object tree on a fresh root object,
// plus the root's own scale, which the game may change between copies.

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

/// A template object. Copies are made by `Scene::instantiate` and named "<name>(Clone)".
struct Prefab {
  std::string name;
  /// Adds components and children to the new root; the root's position is already set.
  std::function<void(SceneObject&)> build;
  /// The template's own scale, given to every copy's root.
  Vec3 scale{1.0f, 1.0f, 1.0f};

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
