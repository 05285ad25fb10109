#pragma once
// Scene authoring glue: calls an operation once, a given time of game time after the scene
// starts (the showcase scenes start a colour power or the rush this way).

#include <functional>

#include "engine/core/component.h"

namespace blobfall {

class TimedCall : public engine::Component {
 public:
  float delay = 1.0f;
  std::function<void()> call;

  void update() override;

 private:
  float elapsed_ = 0.0f;
  bool done_ = false;
};

}  // namespace blobfall
