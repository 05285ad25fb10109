#pragma once
// The current-level label: shows the stored procedural level number on the text label of
// its own object when it is created.

#include "engine/core/component.h"

namespace blobfall {

class CurrentLevel : public engine::Component {
 public:
  void awake() override;
};

}  // namespace blobfall
