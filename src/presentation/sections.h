#pragma once
// Lights the section of a paged menu that lies nearest a pointer: the section whose x is
// closest to this object's x gets its highlight, the other two lose theirs; a pointer
// exactly between two sections lights the lower-numbered one. `seeSection` is wired to the
// interface event that moves the pointer. Interface objects count by their rectangle's
// centre on the canvas, others by their world position.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class Sections : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> section1;
  engine::Handle<engine::SceneObject> section2;
  engine::Handle<engine::SceneObject> section3;
  engine::Handle<engine::SceneObject> section1Active;
  engine::Handle<engine::SceneObject> section2Active;
  engine::Handle<engine::SceneObject> section3Active;

  void seeSection();
};

}  // namespace blobfall
