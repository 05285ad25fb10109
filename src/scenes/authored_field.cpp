#include "scenes/authored_field.h"

#include "engine/core/scene.h"
#include "scenes/field_templates.h"

namespace blobfall {

void addSideWalls(engine::Scene& scene) {
  addWall(scene, {-kFieldHalfWidth - 0.3f, 1.0f}, {0.6f, 26.0f});
  addWall(scene, {kFieldHalfWidth + 0.3f, 1.0f}, {0.6f, 26.0f});
}

std::array<engine::SceneObject*, kBlobTypeCount> buildAuthoredField(engine::Scene& scene, bool showMarks) {
  addSideWalls(scene);

  // Staggered rows, poles four units apart: the largest blob (2.5 across) passes between two
  // poles and between a pole and a wall without squeezing.
  const engine::Prefab pole = makePoleTemplate();
  const float wide[] = {-4.0f, 0.0f, 4.0f};
  const float narrow[] = {-2.0f, 2.0f};
  for (float y : {4.0f, 0.0f})
    for (float x : wide) scene.instantiate(pole, {x, y, 0.0f});
  for (float y : {2.0f, -2.0f})
    for (float x : narrow) scene.instantiate(pole, {x, y, 0.0f});

  const engine::Prefab block = makeBlockTemplate();
  scene.instantiate(block, {-3.0f, 5.7f, 0.0f}, 35.0f);
  scene.instantiate(block, {3.0f, 5.7f, 0.0f}, -35.0f);

  const engine::Prefab goal = makeGoalTemplate(showMarks);
  std::array<engine::SceneObject*, kBlobTypeCount> goals{};
  for (int i = 0; i < kBlobTypeCount; ++i)
    goals[i] = &scene.instantiate(goal, {-4.5f + 3.0f * static_cast<float>(i), kGoalRowY, 0.0f});
  return goals;
}

}  // namespace blobfall
