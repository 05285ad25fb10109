#pragma once
// Templates of the play field's pieces: poles, blocks, goals and walls.

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

/// A goal: a bucket with a trigger inside, a slippery dome over each side wall, its rule, its
/// bursts and its shape mark.
engine::Prefab makeGoalTemplate(bool showMarks);
/// A round, slippery pole; its colour is set on its sprite by whoever places it.
engine::Prefab makePoleTemplate();
/// A flat block to be turned at an angle.
engine::Prefab makeBlockTemplate();
/// A static wall of the given size centred at `centre`.
engine::SceneObject& addWall(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 size);

inline constexpr float kPoleRadius = 0.22f;
inline constexpr engine::Vec2 kBlockSize{1.5f, 0.32f};
inline constexpr float kGoalWidth = 2.9f;

}  // namespace blobfall
