#pragma once
// Something with a colour an animation can fade: the alpha curve of a clip finds it on its
// target object. Sprites are faded directly; user-interface elements implement this.

#include "engine/core/math.h"

namespace engine {

/// A colour that animations may read and write (the alpha channel, in practice).
class Tintable {
 public:
  virtual ~Tintable() = default;
  /// The current colour.
  virtual Color tint() const = 0;
  /// Replaces the colour.
  virtual void setTint(Color color) = 0;
};

}  // namespace engine
