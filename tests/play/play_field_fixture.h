#pragma once
// Minimal play fields for the spawner and scoring tests: a camera, the blob template, a
// spawner with a score keeper, and the goal field with four goals and the power controller.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
#include "play/score_rule.h"
#include "play/super_power.h"
#include "scenes/blob_template.h"
#include "scenes/field_templates.h"
#include "support/engine_fixture.h"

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
      creator->blobTemplate = makeBlobTemplate(scene.sounds(), false);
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

// The spawner field plus four goals side by side and the power controller, with a preference
// store of its own in memory. The spawner's first blob is gone and its supply is 0, so only
// the blobs a test delivers reach the goals.
struct GoalField {
  SpawnerField spawner;
  GoalCreator2* goals = nullptr;
  SuperPower* power = nullptr;
  std::array<engine::SceneObject*, 4> goal{};
  engine::PreferenceStore prefs{":memory:"};  // SQLite's own name for a store that lives in memory
  std::unique_ptr<testing_support::EngineFixture> f;

  explicit GoalField(float secondGoalX = -1.5f, std::uint64_t seed = 1) {
    f = std::make_unique<testing_support::EngineFixture>(
        [this, secondGoalX](engine::Scene& scene) { build(scene, secondGoalX); }, seed);
    f->engine().setPreferenceStore(&prefs);
    f->engine().loadScene(1);
    f->frames(1, 0.0f);
    for (const auto& blob : std::vector(spawner.creator->spawns())) spawner.creator->destroySpecific(*blob);
    spawner.creator->BallsLeft = 0;
    spawner.keeper->BallsNeeded = 1000;
  }
  ScoreRule& rule(int i) { return *goal[i]->getComponent<ScoreRule>(); }
  /// The blob types of the four goals, in goal order.
  std::array<int, 4> types() {
    return {rule(0).type, rule(1).type, rule(2).type, rule(3).type};
  }
  /// A blob of `type`, judged by goal `i` as if its capsule had just entered.
  void deliver(int i, int type) {
    engine::SceneObject& blob = f->scene().instantiate(makeBlobTemplate(f->scene().sounds(), false),
                                                       {20.0f, 20.0f, 0.0f});
    blob.getComponent<Blob>()->setType(type);
    rule(i).onTriggerEnter(*blob.getComponent<engine::CapsuleCollider2D>());
    f->frames(1);
  }

 private:
  void build(engine::Scene& scene, float secondGoalX) {
    spawner.builder()(scene);
    engine::SceneObject& m = *scene.find("GameManager");
    goals = &m.addComponent<GoalCreator2>();
    power = &m.addComponent<SuperPower>();
    goals->color_1 = {48, 48, 48};
    goals->color_4 = {255, 255, 255};
    goals->blobCreator = *spawner.creator;
    goals->scoreKeeper = *spawner.keeper;
    power->blobCreator = *spawner.creator;
    power->goalCreator = *goals;
    power->scoreKeeper = *spawner.keeper;
    spawner.keeper->superPower = *power;
    const engine::Prefab prefab = makeGoalTemplate(false);
    const float xs[4] = {-4.5f, secondGoalX, 1.5f, 4.5f};
    for (int i = 0; i < 4; ++i) {
      goal[i] = &scene.instantiate(prefab, {xs[i], -6.0f, 0.0f});
      goals->SetGoal(*goal[i]);
    }
  }
};

}  // namespace blobfall
