#pragma once
// The HUD's count of the level's quota during play: correct deliveries so far against those
// the level needs ("9 / 15"), on the text label of its own object, following every change in
// the next frame. Beside the quota bar, so the goal of the level reads as a number and not only
// as a bar that fills.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace blobfall {

class ScoreKeeper;

class QuotaCount : public engine::Component {
 public:
  /// The keeper whose quota is shown.
  engine::Handle<ScoreKeeper> scoreKeeper;

  /// What the label shows for `put` deliveries out of `needed`.
  static std::string textFor(int put, int needed);

  void update() override;
};

}  // namespace blobfall
