/*
 * Sets up a small walled box with three poles, drops a single blob of type 0 into it and adds a
 * monitor object. The blob comes from the same template function that takes the type marks and
 * sounds, with its scale changed here first.
 */
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"
#include "play/blob_types.h"
#include "play/soak_monitor.h"
#include "scenes/blob_template.h"
#include "scenes/field_templates.h"
#include "scenes/play_scene.h"

namespace blobfall {

void buildBlobSandbox(engine::Scene& scene) {
  engine::SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setPosition({0.0f, 0.0f, -10.0f});
  cameraObject.addComponent<engine::Camera>().orthographicSize = 8.0f;

  addWall(scene, {0.0f, -7.0f}, {12.0f, 0.6f});
  // Each wall is 0.6 wide and centred 4.8 out, which leaves 9 units between their inner faces.
  addWall(scene, {-4.8f, 0.0f}, {0.6f, 16.0f});
  addWall(scene, {4.8f, 0.0f}, {0.6f, 16.0f});
  const engine::Prefab pole = makePoleTemplate();
  for (float x : {-2.0f, 0.0f, 2.0f}) scene.instantiate(pole, {x, -2.0f, 0.0f});

  engine::Prefab blobTemplate = makeBlobTemplate(scene.sounds(), true);
  blobTemplate.scale = {2.0f, 2.0f, 0.0f};
  // Starts 0.3 to the right of the middle pole, so it does not come down dead centre.
  engine::SceneObject& blob = scene.instantiate(blobTemplate, {0.3f, 3.0f, 0.0f});
  blob.getComponent<Blob>()->setType(0);
  blob.getComponent<engine::MeshRenderer>()->material.setColor(blobType(0).colour());
  scene.createObject("Monitor").addComponent<SoakMonitor>();
}

}  // namespace blobfall
