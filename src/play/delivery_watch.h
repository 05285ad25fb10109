#pragma once
// Counts the blobs that reach a goal without a finger ever having touched them: the field
// delivering for the player (or against them), which says whether a level is fair. It only
// watches the spawner's blobs and the goals' counts of judged blobs, once a frame.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class BlobCreator;
class GoalCreator2;
class ScoreRule;

class DeliveryWatch : public engine::Component {
 public:
  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<GoalCreator2> goalCreator;

  void update() override;
  /// Blobs judged by a goal that no finger had touched.
  int untouched() const { return untouched_; }

 private:
  struct Watched {
    engine::Handle<engine::SceneObject> blob;
    engine::Vec2 at{};
    bool touched = false;
  };
  std::vector<const ScoreRule*> rules() const;
  static float fromNearestGoal(engine::Vec2 at, const std::vector<const ScoreRule*>& rules);

  std::vector<Watched> watched_;
  int judged_ = 0;
  int untouched_ = 0;
};

}  // namespace blobfall
