#include "scenes/scene_catalog.h"

#include "engine/core/scene.h"

namespace blobfall {

engine::SceneList buildSceneList(const RunOptions& /*options*/) {
  engine::SceneList list;
  list.byIndex[1] = [](engine::Scene& scene) {
    scene.createObject("Main Camera");
  };
  return list;
}

void summarizeScene(engine::Scene& /*scene*/, nlohmann::json& /*summary*/) {}

}  // namespace blobfall
