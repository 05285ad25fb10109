#include "scenes/procedural_scene.h"

#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/core/scene_loader.h"
#include "maps/map_controller.h"
#include "maps/map_generator.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
#include "presentation/map_looks.h"
#include "progress/game_over_manager.h"
#include "progress/save_system.h"
#include "scenes/authored_field.h"
#include "scenes/field_templates.h"
#include "scenes/play_scene.h"
#include "scenes/pole_grid.h"
#include "scenes/pole_group_motion.h"

namespace blobfall {
namespace {

using engine::SceneObject;

// The goal template's bucket is 1.3 deep; a blob needs about as much again above it to fall in.
constexpr GoalRoom kGoalRoom{{kGoalWidth, 1.3f}, 1.5f};
// Every goal stays within reach of a blob 1.8 across (a larger one squeezes a little) let go
// anywhere over the drop zone, steered clear of the other goals and of the openings it could
// fall into: its centre keeps 1.1 from another goal's trigger, as far as the body a goal
// judges reaches out (half its height, 0.6, and half a unit of wobble).
constexpr MapReach::Settings kReach{0.9f, 1.1f, 0.8f, 7.5f, -kFieldDropRange, kFieldDropRange, {-8.0f, -7.5f}, {8.0f, 12.0f}};

// Tuned against the human-paced bot (docs/GAMEPLAY.md, Difficulty).
constexpr float kGeneratedGravity = 2.5f;
constexpr int kGeneratedSupply = 60;
constexpr int kPoleGroupInterval = 3;

// Soft tints that sit well beside each other and apart from the four blob colours.
std::vector<engine::Color> polePalette() {
  return {
      engine::Color::rgba8(170, 225, 245),  // ice
      engine::Color::rgba8(205, 185, 250),  // lilac
      engine::Color::rgba8(250, 200, 170),  // peach
      engine::Color::rgba8(190, 240, 210),  // mint
      engine::Color::rgba8(250, 185, 215),  // blossom
      engine::Color::rgba8(245, 235, 185),  // cream
  };
}

SceneObject& addGroup(engine::Scene& scene, const char* name, const GroupSway& sway) {
  SceneObject& group = scene.createObject(name);
  group.addComponent<engine::Animator>().setController(poleGroupMotion(sway));
  return group;
}

SceneObject& addPoleGroups(engine::Scene& scene, std::array<SceneObject*, 3>& groups) {
  groups = {&addGroup(scene, "First", {0.6f, 0.0f, 6.0f}), &addGroup(scene, "Second", {0.9f, 0.12f, 5.0f}),
            &addGroup(scene, "Last", {0.75f, 0.1f, 7.0f})};
  SceneObject& object = scene.createObject("PoleGroups");
  auto& controller = object.addComponent<MapController>();
  // The first poles come in early, so blobs of a new level do not fall straight into goals.
  controller.secondsInterval = kPoleGroupInterval;
  controller.firstPoles = *groups[0];
  controller.secondPoles = *groups[1];
  controller.lastPoles = *groups[2];
  controller.firstPoleAnim = groups[0]->getComponent<engine::Animator>();
  controller.secondPoleAnim = groups[1]->getComponent<engine::Animator>();
  controller.lastPoleAnim = groups[2]->getComponent<engine::Animator>();
  return object;
}

void addMapGenerator(engine::Scene& scene, const PlayRig& rig, const std::array<SceneObject*, 3>& groups,
                     const MapLookSet& looks) {
  SceneObject& map = scene.createObject("MapGenerator");
  auto& generator = map.addComponent<MapGenerator>();
  generator.poleTemplate = makePoleTemplate();
  generator.blockTemplate = makeBlockTemplate();
  generator.goalTemplate = makeGoalTemplate(rig.showMarks);
  generator.tilemap = *scene.find("Tilemap");
  generator.first = *groups[0];
  generator.second = *groups[1];
  generator.third = *groups[2];
  generator.goalCreator = *rig.goalCreator;
  generator.mapController = *scene.find("PoleGroups")->getComponent<MapController>();
  generator.scoreKeeper = *rig.scoreKeeper;
  generator.blobCreator = *rig.blobCreator;
  generator.polePositions = poleGridPositions();
  generator.floorAxis = poleGridFloors();
  generator.colors = polePalette();
  generator.goalRoom = kGoalRoom;
  generator.reach = kReach;
  generator.looks = looks;
  if (const engine::DataFolder* data = scene.context().data) generator.mapStore = std::make_unique<SaveSystem>(*data);
}

}  // namespace

void buildProceduralScene(engine::Scene& scene, const PlaySceneOptions& options) {
  PlaySceneOptions procedural = options;
  procedural.procedural = true;
  const PlayRig rig = buildPlayRig(scene, procedural);
  // Blobs fall slowly enough here for a person to catch one they saw a moment ago, and a
  // level gives them a few more blobs than a hand-made one to make up for the misses.
  scene.physics().setGravity({0.0f, -kGeneratedGravity});
  rig.blobCreator->BallsLeft = kGeneratedSupply;
  addSideWalls(scene);
  // Built in steps, so a background load spreads the work over frames and its slider moves.
  auto groups = std::make_shared<std::array<SceneObject*, 3>>();
  engine::buildLater(scene, [&scene, groups] {
    scene.createObject("Tilemap");
    addPoleGroups(scene, *groups);
  });
  auto looks = std::make_shared<MapLookSet>();
  engine::buildLater(scene, [&scene, rig, looks] {
    *looks = buildMapLooks(scene);
    rig.gameOver->MainMusic = *looks->mainMusic;
  });
  engine::buildLater(scene, [&scene, rig, groups, looks] { addMapGenerator(scene, rig, *groups, *looks); });
}

}  // namespace blobfall
