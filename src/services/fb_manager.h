#pragma once
// Reports app activations to the social SDK: once when its object is made and again each
// time the app comes back to the foreground, initialising the SDK first while it is not.
// The completion it hands the SDK reports the activation through the SDK alone, so one that
// arrives on the SDK's thread after this component is gone touches nothing of the scene.

#include "engine/core/component.h"
#include "engine/platform/social_sdk.h"

namespace blobfall {

class FBManager : public engine::Component {
 public:
  /// The run's SDK, which outlives every scene (null: nothing is reported).
  engine::SocialSdk* sdk = nullptr;

  void awake() override;
  void onApplicationPause(bool paused) override;

 private:
  void activate();

  engine::SocialSdk::Completion onInitComplete_;
};

}  // namespace blobfall
