#pragma once
// What the bots and the run summary find in a scene the way a player sees it: components of
// shown objects only, and buttons by the names of their objects.

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace blobfall {

/// The first component of type T on a shown object, or nullptr.
template <class T>
T* firstShown(engine::Scene& scene) {
  const auto all = scene.findAll<T>();
  return all.empty() ? nullptr : all.front();
}

/// The button on the first object of this name, or nullptr.
inline engine::Button* buttonNamed(engine::Scene& scene, const std::string& name) {
  engine::SceneObject* object = scene.find(name);
  return object ? object->getComponent<engine::Button>() : nullptr;
}

}  // namespace blobfall
