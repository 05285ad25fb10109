#pragma once
// Lets an animation play a sound: an event of the clip calls PlaySound, which plays the
// audio source on the same object.

#include "engine/core/component.h"

namespace blobfall {

class Snowflake : public engine::Component {
 public:
  void PlaySound();
};

}  // namespace blobfall
