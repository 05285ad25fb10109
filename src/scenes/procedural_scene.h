#pragma once
// The procedural play scene (build index 1): the play rig over a field that the map generator
// builds for the current level from the authored pole grid, with its three pole groups, the
// group controller and the four map looks.

namespace engine {
class Scene;
}

namespace blobfall {

struct PlaySceneOptions;

void buildProceduralScene(engine::Scene& scene, const PlaySceneOptions& options);

}  // namespace blobfall
