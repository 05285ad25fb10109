#pragma once
// A scene to look at the map looks: the play rig and field over one look after another.

namespace engine {
class Scene;
}  // namespace engine

namespace blobfall {

/// Starts at the look stored under "MapSetting" (0 when absent) and moves on to the next
/// every few seconds.
void buildLooksSandbox(engine::Scene& scene);

}  // namespace blobfall
