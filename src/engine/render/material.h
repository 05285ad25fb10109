#pragma once
// A material: a main colour plus named colour properties ("_Color", "_EmissionColor").
// Each renderer owns its copy, so recolouring one blob never touches another.

#include <map>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  /// The main colour; the same as the "_Color" property.
  Color color() const { return colorProperty("_Color"); }
  void setColor(Color c) { setColorProperty("_Color", c); }
  /// A named colour; absent properties read as white (or black for emission).
  Color colorProperty(const std::string& name) const;
  void setColorProperty(const std::string& name, Color c) { colors_[name] = c; }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace engine
