#pragma once
// The hand-authored play field: side walls, rows of poles under the drop zone, a few tilted
// blocks and the four goals along the bottom, every goal reachable by a dragged blob.

#include <array>

#include "play/blob_types.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

/// The two walls at the sides of the field, shared by every play field.
void addSideWalls(engine::Scene& scene);
/// Places the field; returns the four goals in slot order.
std::array<engine::SceneObject*, kBlobTypeCount> buildAuthoredField(engine::Scene& scene, bool showMarks);

/// Drops land between these x values in the authored field.
inline constexpr float kFieldDropRange = 4.2f;
/// Half the field's inner width (to the walls).
inline constexpr float kFieldHalfWidth = 6.0f;
inline constexpr float kGoalRowY = -6.4f;

}  // namespace blobfall
