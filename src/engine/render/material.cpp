/*
 * Looks colours up by name, with a fallback that is returned but never stored.
 */
#include "engine/render/material.h"

namespace engine {

Color Material::colorProperty(const std::string& name) const {
  if (auto it = colors_.find(name); it != colors_.end()) return it->second;
  return name == "_EmissionColor" ? Color{0.0f, 0.0f, 0.0f, 1.0f} : Color{};
}

}  // namespace engine
