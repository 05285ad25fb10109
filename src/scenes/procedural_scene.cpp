#include "scenes/procedural_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "maps/map_controller.h"
#include "maps/map_generator.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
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
// fall into.
constexpr MapReach::Settings kReach{0.9f, 0.9f, 0.8f, 7.5f, -kFieldDropRange, kFieldDropRange, {-8.0f, -7.5f}, {8.0f, 12.0f}};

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

}  // namespace

void buildProceduralScene(engine::Scene& scene, const PlaySceneOptions& options) {
  PlaySceneOptions procedural = options;
  procedural.procedural = true;
  const PlayRig rig = buildPlayRig(scene, procedural);
  addWall(scene, {-kFieldHalfWidth - 0.3f, 1.0f}, {0.6f, 26.0f});
  addWall(scene, {kFieldHalfWidth + 0.3f, 1.0f}, {0.6f, 26.0f});

  SceneObject& tilemap = scene.createObject("Tilemap");
  SceneObject& first = addGroup(scene, "First", {0.6f, 0.0f, 6.0f});
  SceneObject& second = addGroup(scene, "Second", {0.9f, 0.12f, 5.0f});
  SceneObject& last = addGroup(scene, "Last", {0.75f, 0.1f, 7.0f});

  SceneObject& groups = scene.createObject("PoleGroups");
  auto& controller = groups.addComponent<MapController>();
  controller.firstPoles = first;
  controller.secondPoles = second;
  controller.lastPoles = last;
  controller.firstPoleAnim = first.getComponent<engine::Animator>();
  controller.secondPoleAnim = second.getComponent<engine::Animator>();
  controller.lastPoleAnim = last.getComponent<engine::Animator>();

  const MapLookSet looks = buildMapLooks(scene);
  SceneObject& map = scene.createObject("MapGenerator");
  auto& generator = map.addComponent<MapGenerator>();
  generator.poleTemplate = makePoleTemplate();
  generator.blockTemplate = makeBlockTemplate();
  generator.goalTemplate = makeGoalTemplate(rig.showMarks);
  generator.tilemap = tilemap;
  generator.first = first;
  generator.second = second;
  generator.third = last;
  generator.goalCreator = *rig.goalCreator;
  generator.mapController = controller;
  generator.scoreKeeper = *rig.scoreKeeper;
  generator.blobCreator = *rig.blobCreator;
  generator.polePositions = poleGridPositions();
  generator.floorAxis = poleGridFloors();
  generator.colors = polePalette();
  generator.goalRoom = kGoalRoom;
  generator.reach = kReach;
  generator.looks = looks;
}

}  // namespace blobfall
