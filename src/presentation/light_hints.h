#pragma once
// Says what a light of the HUD's bottom band means the first time it lights: the colour
// powers, the rush and the multiplier tiers have marks that are tinted grey while off and
// bright while on, and a player meeting one lit for the first time cannot tell it from a
// button. Each light has a banner of its own (shown through the banner queue); it comes once
// per player, since a light explained once needs no word the next level. The lights already
// explained are kept in the preference store ("HudLightsExplained", one bit per light in the
// order they were added); without a store they are explained once per scene.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class LightHints : public engine::Component {
 public:

  /// `light` carries the UI image the game tints; `banner` says what it is. At most 31 lights.
  void add(engine::SceneObject& light, engine::SceneObject& banner);

  void update() override;

 private:
  struct Hint {
    engine::Handle<engine::SceneObject> light;
    engine::Handle<engine::SceneObject> banner;
  };

  int explained() const;
  void markExplained(int bits);

  std::vector<Hint> hints_;
  /// What this scene has explained, for a scene without a store.
  int explainedHere_ = 0;
};

}  // namespace blobfall
