#pragma once
// A trail: a fading ribbon behind a moving object. Off until `setEmitting(true)`.

#include <deque>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

class Trail : public Drawable {
 public:
  /// Seconds a point of the ribbon lives.
  float lifetime = 0.35f;
  /// Ribbon width at the head, world units (tapers to 0 at the tail).
  float width = 0.6f;
  Color color{1.0f, 1.0f, 1.0f, 0.6f};

  bool emitting() const { return emitting_; }
  void setEmitting(bool on);

  void lateUpdate() override;
  void draw(DrawList& list) override;

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  bool emitting_ = false;
  std::deque<Point> points_;
};

}  // namespace engine
