#pragma once
// The look of a mission's row once its count is known: the progress bar filled to the count
// and the claim button green when the mission can be claimed, plain while it cannot.
//
// Flows in: the count the mission read when it was created. Flows out: the bar and the colour.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class FillBar;
}  // namespace engine

namespace blobfall {

class Mission;

class MissionProgress : public engine::Component {
 public:
  engine::Handle<Mission> mission;
  engine::Handle<engine::FillBar> bar;
  engine::Handle<engine::Button> claim;

  void start() override;
};

}  // namespace blobfall
