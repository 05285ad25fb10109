/*
 * Runs blobs from drop to removal. Each update first asks whether supply and field are both empty,
 * then drops what the schedule calls for, then removes blobs that have left. The handles and the
 * per-blob clocks are two lists matched by index, so they must grow and shrink together. At zero
 * supply the drops stop and the remaining blobs are cleared, until the level ends or a continue
 * refills the supply.
 */
#include "play/blob_creator.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/selectable.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/particle_effect.h"
#include "engine/render/trail.h"
#include "engine/ui/text.h"
#include "play/blob.h"
#include "play/blob_drop.h"
#include "play/score_keeper.h"

namespace blobfall {

using engine::SceneObject;
using engine::Vec2;

namespace {

// A blob's radius in the world: its mesh spans half a unit each way before scaling.
float radiusOf(const SceneObject& blob) { return 0.5f * blob.localScale().x; }

// The tags of the scenery a blob touches, for the log: "Goal", "Pole, Block" and the like.
std::string touchedScenery(const SceneObject& blob) {
  // The set names each tag once, in alphabetical order, however many colliders share it.
  std::set<std::string> tags;
  const Vec2 at = blob.position().xy();
  for (const engine::Collider2D* collider : blob.scene().physics().overlapCircle(at, 1.1f * radiusOf(blob))) {
    // Ring points carry rigid bodies, so this passes over the blob's own points and those of its
    // neighbours.
    if (collider->attachedBody()) continue;
    // A goal's walls are children of the tagged goal.
    const SceneObject* tagged = &collider->object();
    while (tagged->tag() == "Untagged" && tagged->parent()) tagged = tagged->parent();
    tags.insert(tagged->tag());
  }
  std::string out;
  for (const std::string& tag : tags) out += (out.empty() ? "" : ", ") + tag;
  return out.empty() ? "nothing" : out;
}

}  // namespace

bool isHeld(const SceneObject& blob) {
  // The selectables sit on the ring points, which are the blob's children; one selected point is
  // enough.
  for (const SceneObject* child : blob.children())
    if (const auto* point = child->getComponent<engine::Selectable>(); point && point->isSelected()) return true;
  return false;
}

void BlobCreator::start() {
  // Must come before the Spawn below, which reads this table to colour the blob.
  colors_ = blobColourTable({color_1, color_2, color_3, color_4});
  // A small grey puff where a blob lying still is taken away.
  auto& puff = scene().createObject("Puff", &object()).addComponent<engine::ParticleEffect>();
  puff.sortingOrder = 40;
  puff.burstCount = 16;
  puff.speedMin = 0.6f;
  puff.speedMax = 2.0f;
  puff.sizeMin = 0.25f;
  puff.sizeMax = 0.55f;
  puff.colorA = {0.85f, 0.86f, 0.92f, 0.85f};
  puff.colorB = {0.55f, 0.56f, 0.64f, 0.6f};
  puff.gravity = {0.0f, 1.0f};
  puff.shrink = true;
  puff_ = puff;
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
  // Enough blobs put ends the level at once. Otherwise an offer follows, unless two continues are
  // already used.
  if (scoreKeeper->BallsPut >= scoreKeeper->BallsNeeded || adCounter_ >= 2) {
    EndGame();
    return true;
  }
  // With the offer already up, update goes on to the later steps, but nothing drops because the
  // supply is zero.
  if (mActivated_) return false;
  if (RewardAd) RewardAd->setActive(true);
  mActivated_ = true;
  ++offersShown_;
  return true;
}

void BlobCreator::Spawn(int type) {
  // The size is written to the template, so it has to be drawn before the blob is instantiated
  // from it.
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
  watches_.push_back({0.0f, blob.position().xy(), 0.0f});
  ++spawnCount_;
  const int before = BallsLeft;
  --BallsLeft;
  ++blobsDropped_;
  maxInPlay_ = std::max(maxInPlay_, spawnCount_);
  // Warns on the drop that takes the supply from 6 to 5 and on the one from 1 to 0.
  if ((before == 6 || before == 1) && BallsLeftAnim) BallsLeftAnim->setTrigger(ballsWarningHash_);
}

int BlobCreator::scheduledType() {
  // The draw is made even when a power overrides it, so a power does not change how many random
  // numbers a drop uses.
  const int type = engine::Random::range(0, static_cast<int>(colors_.size()));
  return SuperPowerActivated_ ? specialType_ : type;
}

void BlobCreator::ShouldSpawn() {
  if (BallsLeft <= 0) return;
  timer_ += engine::Time::deltaTime();
  // An empty field gets one blob this frame, whatever the schedule says. Otherwise the whole gap
  // is filled at once: a target of 4 with 2 in play drops 2.
  if (spawnCount_ == 0) {
    Spawn(scheduledType());
  } else {
    const int target = scheduledInPlay(timer_, mostInPlay);
    while (spawnCount_ < target && BallsLeft > 0) Spawn(scheduledType());
  }
  if (BallsText) BallsText->setText(std::to_string(BallsLeft));
}

void BlobCreator::ShouldDestroy() {
  // The index stays put after a removal, because the next blob slides into the freed place.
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
  const Vec2 at = blob.position().xy();
  if (at.y < -8.0f) return true;
  const bool held = isHeld(blob);
  const float dt = engine::Time::deltaTime();
  Watch& watch = watches_[i];
  watch.aboveField = at.y > kDropLowest && !held ? watch.aboveField + dt : 0.0f;
  if (watch.aboveField >= kAboveFieldSeconds) return true;
  // Distance is taken from where the count began, not from the last frame, so slow creeping adds
  // up. A blob of scale 2 has radius 1 and restarts its count once it is more than 1 unit away.
  if (held || (at - watch.stillAt).length() > radiusOf(blob)) {
    watch.stillAt = at;
    watch.stillFor = 0.0f;
    return false;
  }
  // The count also runs while supply remains, so a blob already still for 10 seconds goes as soon
  // as the supply reaches zero.
  watch.stillFor += dt;
  if (BallsLeft > 0 || watch.stillFor < kLyingStillSeconds) return false;
  PuffAway(blob);
  return true;
}

void BlobCreator::PuffAway(const SceneObject& blob) {
  ++blobsLyingStill_;
  const Vec2 at = blob.position().xy();
  char where[64];
  std::snprintf(where, sizeof where, "(%.2f, %.2f)", at.x, at.y);
  engine::Log::info("Blob lying still at " + std::string(where) + " on " + touchedScenery(blob) + " taken away");
  if (engine::ParticleEffect* puff = puff_.get()) {
    puff->object().setPosition(blob.position());
    puff->play();
  }
}

void BlobCreator::forgetSpawn(std::size_t i) {
  spawns_.erase(spawns_.begin() + static_cast<std::ptrdiff_t>(i));
  watches_.erase(watches_.begin() + static_cast<std::ptrdiff_t>(i));
}

void BlobCreator::DestroyObject(SceneObject& obj) {
  scene().destroy(obj);
  --spawnCount_;
}

void BlobCreator::destroySpecific(SceneObject& blob) {
  DestroyObject(blob);
  if (destroySound) destroySound->play();
  // Going backwards keeps the indexes still to visit valid after an erase. An entry matches
  // whether its handle has emptied already or still points to the blob.
  for (std::size_t i = spawns_.size(); i-- > 0;)
    if (!spawns_[i] || spawns_[i].get() == &blob) forgetSpawn(i);
}

void BlobCreator::KeepGoing() {
  BallsLeft = 5;
  ++adCounter_;
  // Cleared so that the offer can show again when these five are used up.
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

// Affects later drops only; blobs already changed keep their type, trail and mass.
void BlobCreator::DeactivateSuperPower() { SuperPowerActivated_ = false; }

// Destroys nothing: it turns the blobs in play into the power's type and sets their trail and
// mass.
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
  // Other levels keep the drop range and supply already set.
  if (level != 1) return;
  MinXRange = -2.2f;
  MaxXRange = 2.2f;
  BallsLeft = 15;
}

void BlobCreator::AddBlobs(int blobs) { BallsLeft += blobs; }

}  // namespace blobfall
