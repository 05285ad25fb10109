#pragma once
// The HUD's three stars: lights each as the score reaches its threshold and counts how many
// are lit; the end-of-level screen reads the count.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class StarManager : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> star1De, star2De, star3De;
  engine::Handle<engine::SceneObject> star1, star2, star3;

  void ActivateStar1();
  void ActivateStar2();
  void ActivateStar3();
  int ActiveAmount() const { return activeAmount_; }
  void setActiveAmount(int amount) { activeAmount_ = amount; }

 private:
  void light(engine::Handle<engine::SceneObject>& lit, engine::Handle<engine::SceneObject>& unlit, bool& counted);
  int activeAmount_ = 0;
  bool counted_[3] = {false, false, false};
};

}  // namespace blobfall
