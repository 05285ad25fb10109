#pragma once
// Starting the scene the command line names, with a clear message when there is none.

#include <string>

#include "app/command_line.h"
#include "engine/core/scene_list.h"

namespace engine {
class Engine;
}

namespace blobfall {
struct AppServices;
}

namespace blobfall {

/// Hands the data folder and preferences to `engine`, stores the level asked for, and loads
/// the chosen scene; false when the engine's list lacks it.
bool startScene(engine::Engine& engine, const CommandLine& options, AppServices& services);
/// The scene a run starts in: the one `--scene` names, the menu (build index 0) for
/// `--from-menu` or when the list has a menu, else the procedural play scene (1).
SceneChoice startingScene(const engine::SceneList& scenes, const CommandLine& options);
/// The error for a scene the list lacks, naming the ones it has; "" when the choice exists.
std::string sceneChoiceError(const engine::SceneList& scenes, const SceneChoice& choice);

}  // namespace blobfall
