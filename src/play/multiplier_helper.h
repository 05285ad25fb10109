#pragma once
// Serves the multiplier banner's animation: its events play the start and end sounds and
// finally hide the banner.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace blobfall {

class MultiplierHelper : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> startSound;
  engine::Handle<engine::AudioSource> endSound;
  engine::Handle<engine::SceneObject> parentObj;

  void PlayStartSound();
  void PlayEndSound();
  void EndAnimation();
};

}  // namespace blobfall
