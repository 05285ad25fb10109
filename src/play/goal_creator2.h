#pragma once
// Holds the four goals of a play scene, gives each its colour and blob type, recolours them
// all when a colour power starts or ends, and shuffles them when the rush starts.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "play/blob_types.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class BlobCreator;
class MissMark;
class ScoreKeeper;

class GoalCreator2 : public engine::Component {
 public:
  std::array<int, 3> color_1{};
  std::array<int, 3> color_2{};
  std::array<int, 3> color_3{};
  std::array<int, 3> color_4{};
  engine::Handle<engine::SceneObject> goal_1, goal_2, goal_3, goal_4;
  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<ScoreKeeper> scoreKeeper;
  /// Handed to every goal: shows what a wrong delivery cost.
  engine::Handle<MissMark> missMark;

  /// Puts `goal` into the first empty slot; true exactly when that completed the four.
  bool SetGoal(engine::SceneObject& goal);
  void CreateGoals();
  void Clear();
  void ActivateSuperPower(int specialType);
  void DeactivateSuperPower();
  void ScrambleColors();

  void start() override;

  const std::array<engine::Color, kBlobTypeCount>& colors() const { return colors_; }
  /// The goal colour for a type: each channel lowered by 48 before dividing by 255.
  static engine::Color rgb(int r, int g, int b);

 private:
  void Spawn(int type, engine::Handle<engine::SceneObject>& clone);
  std::array<engine::Handle<engine::SceneObject>*, kBlobTypeCount> slots() { return {&goal_1, &goal_2, &goal_3, &goal_4}; }
  bool allSet();

  std::array<engine::Color, kBlobTypeCount> colors_{};
  std::vector<engine::Handle<engine::SceneObject>> goals_;
};

}  // namespace blobfall
