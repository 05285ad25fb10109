#include "play/blob_creator.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/trail.h"
#include "engine/ui/text.h"
#include "play/blob.h"
#include "play/blob_drop.h"
#include "play/score_keeper.h"

namespace blobfall {

using engine::SceneObject;

bool isHeld(const SceneObject& blob) {
  for (const SceneObject* child : blob.children())
    if (const auto* point = child->getComponent<engine::Selectable>(); point && point->isSelected()) return true;
  return false;
}

void BlobCreator::start() {
  colors_ = blobColourTable({color_1, color_2, color_3, color_4});
  // The first blob of every level is green and does not consult the supply.
  Spawn(2);
}

void BlobCreator::update() {
  if (gameEnded_) return;
  if (CheckEndOfSupply()) return;
  ShouldSpawn();
  ShouldDestroy();
}

bool BlobCreator::CheckEndOfSupply() {
  if (BallsLeft != 0 || !spawns_.empty() || !scoreKeeper) return false;
  if (scoreKeeper->BallsPut >= scoreKeeper->BallsNeeded || adCounter_ >= 2) {
    EndGame();
    return true;
  }
  if (mActivated_) return false;
  if (RewardAd) RewardAd->setActive(true);
  mActivated_ = true;
  ++offersShown_;
  return true;
}

void BlobCreator::Spawn(int type) {
  scaleTemplateAtRandom(blobTemplate);
  float x = 0.0f;
  if (firstDrop_) {
    x = engine::Random::range(-2.2f, 2.2f);
    firstDrop_ = false;
  } else {
    x = engine::Random::range(MinXRange, MaxXRange);
  }
  const float y = engine::Random::range(kDropLowest, kDropHighest);
  SceneObject& blob = scene().instantiate(blobTemplate, {x, y, 0.0f});
  if (SuperPowerActivated_)
    if (auto* trail = blob.getComponent<engine::Trail>()) trail->setEmitting(true);
  ChangeType(blob, type);

  spawns_.push_back(blob);
  aboveFieldFor_.push_back(0.0f);
  ++spawnCount_;
  const int before = BallsLeft;
  --BallsLeft;
  ++blobsDropped_;
  maxInPlay_ = std::max(maxInPlay_, spawnCount_);
  if ((before == 6 || before == 1) && BallsLeftAnim) BallsLeftAnim->setTrigger(ballsWarningHash_);
}

int BlobCreator::scheduledType() {
  const int type = engine::Random::range(0, static_cast<int>(colors_.size()));
  return SuperPowerActivated_ ? specialType_ : type;
}

void BlobCreator::ShouldSpawn() {
  if (BallsLeft <= 0) return;
  timer_ += engine::Time::deltaTime();
  if (spawnCount_ == 0) {
    Spawn(scheduledType());
  } else {
    const int target = scheduledInPlay(timer_, mostInPlay);
    while (spawnCount_ < target && BallsLeft > 0) Spawn(scheduledType());
  }
  if (BallsText) BallsText->setText(std::to_string(BallsLeft));
}

void BlobCreator::ShouldDestroy() {
  for (std::size_t i = 0; i < spawns_.size();) {
    SceneObject* blob = spawns_[i].get();
    if (blob && !HasLeftField(i)) {
      ++i;
      continue;
    }
    if (blob) {
      ++blobsFallen_;
      DestroyObject(*blob);
    }
    forgetSpawn(i);
  }
}

bool BlobCreator::HasLeftField(std::size_t i) {
  const SceneObject& blob = *spawns_[i];
  const float y = blob.position().y;
  if (y < -8.0f) return true;
  float& above = aboveFieldFor_[i];
  above = y > kDropLowest && !isHeld(blob) ? above + engine::Time::deltaTime() : 0.0f;
  return above >= kAboveFieldSeconds;
}

void BlobCreator::forgetSpawn(std::size_t i) {
  spawns_.erase(spawns_.begin() + static_cast<std::ptrdiff_t>(i));
  aboveFieldFor_.erase(aboveFieldFor_.begin() + static_cast<std::ptrdiff_t>(i));
}

void BlobCreator::DestroyObject(SceneObject& obj) {
  scene().destroy(obj);
  --spawnCount_;
}

void BlobCreator::destroySpecific(SceneObject& blob) {
  DestroyObject(blob);
  if (destroySound) destroySound->play();
  for (std::size_t i = spawns_.size(); i-- > 0;)
    if (!spawns_[i] || spawns_[i].get() == &blob) forgetSpawn(i);
}

void BlobCreator::KeepGoing() {
  BallsLeft = 5;
  ++adCounter_;
  mActivated_ = false;
  if (RewardAd) RewardAd->setActive(false);
}

void BlobCreator::EndGame() {
  if (gameOverObj) gameOverObj->setActive(true);
  if (scoreKeeper) scoreKeeper->EndGame();
  gameEnded_ = true;
}

void BlobCreator::ActivateSuperPower(int type) {
  specialType_ = type;
  SuperPowerActivated_ = true;
  SuperPowerDestroy(type);
}

void BlobCreator::DeactivateSuperPower() { SuperPowerActivated_ = false; }

void BlobCreator::SuperPowerDestroy(int mType) {
  for (const auto& handle : spawns_) {
    SceneObject* blob = handle.get();
    if (!blob) continue;
    if (auto* trail = blob->getComponent<engine::Trail>()) trail->setEmitting(true);
    if (auto* body = blob->getComponent<engine::RigidBody2D>()) body->setMass(2.5f);
    auto* component = blob->getComponent<Blob>();
    if (component && component->getType() != mType) ChangeType(*blob, mType);
  }
}

void BlobCreator::ChangeType(SceneObject& blob, int mType) { setBlobType(blob, mType, colors_); }

void BlobCreator::SetLevel(int level) { LevelController(level); }

void BlobCreator::LevelController(int level) {
  if (level != 1) return;
  MinXRange = -2.2f;
  MaxXRange = 2.2f;
  BallsLeft = 15;
}

void BlobCreator::AddBlobs(int blobs) { BallsLeft += blobs; }

}  // namespace blobfall
