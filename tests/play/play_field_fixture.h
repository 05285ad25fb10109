#pragma once
// A minimal play field for the spawner and scoring tests: a camera, the blob template, a
// spawner with a score keeper, and optionally the authored goals.

#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/render/camera.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "scenes/blob_template.h"

namespace blobfall {

struct SpawnerField {
  BlobCreator* creator = nullptr;
  ScoreKeeper* keeper = nullptr;
  engine::SceneObject* offer = nullptr;
  engine::SceneObject* endScreen = nullptr;
  int supply = 30;

  engine::SceneBuilder builder() {
    return [this](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("Main Camera");
      cam.setPosition({0, 0, -10});
      cam.addComponent<engine::Camera>().orthographicSize = 11.0f;
      offer = &scene.createObject("Offer");
      offer->setActive(false);
      endScreen = &scene.createObject("GameOver");
      endScreen->setActive(false);
      engine::SceneObject& manager = scene.createObject("GameManager");
      creator = &manager.addComponent<BlobCreator>();
      keeper = &manager.addComponent<ScoreKeeper>();
      creator->blobTemplate = makeBlobTemplate(false);
      creator->BallsLeft = supply;
      creator->scoreKeeper = *keeper;
      creator->RewardAd = *offer;
      creator->gameOverObj = *endScreen;
      creator->color_1 = {0, 0, 255};
      creator->color_2 = {255, 255, 0};
      creator->color_3 = {0, 255, 0};
      creator->color_4 = {255, 0, 0};
      keeper->BallsNeeded = 3;
    };
  }
};

}  // namespace blobfall
