#pragma once
// The hand-made level scenes (build indexes 2 to 19): the play rig on a field read from the
// level's file, with the file's supply, quota, star scores and look, and the level label.

#include <filesystem>

#include "scenes/play_scene.h"

namespace engine {
class Scene;
}

namespace blobfall {

struct LevelFile;

inline constexpr int kFirstHandMadeLevel = 2;
inline constexpr int kLastHandMadeLevel = 19;

/// Builds the level whose number is the scene's build index from its file in `folder`. A
/// file that cannot be used is logged as an error naming the file and the field; the scene
/// then shows the error and goes back to the menu when there is one.
void buildHandMadeLevel(engine::Scene& scene, const PlaySceneOptions& options, const std::filesystem::path& folder);

/// Builds the play scene of `level` (already checked) into `scene`.
void buildLevelScene(engine::Scene& scene, const PlaySceneOptions& options, const LevelFile& level);

}  // namespace blobfall
