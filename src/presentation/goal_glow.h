#pragma once
// The soft glow of a goal, in the goal material's emission colour, drawn behind the bucket.

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace blobfall {

class GoalGlow : public engine::Drawable {
 public:
  engine::Vec2 size{3.4f, 2.4f};
  void draw(engine::DrawList& list) override;
};

}  // namespace blobfall
