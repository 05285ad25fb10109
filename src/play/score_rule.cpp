#include "play/score_rule.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_effect.h"
#include "engine/store/stored_counter.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/miss_mark.h"
#include "play/preference_keys.h"
#include "play/score_keeper.h"
#include "play/scoring.h"

namespace blobfall {

void ScoreRule::ActivateSuperPower(int superType) {
  specialType = superType;
  SuperPowerActivated = true;
}

void ScoreRule::onTriggerEnter(engine::Collider2D& col) {
  // Only a blob's body counts; its reference points carry circles and never do.
  if (col.shape() != engine::ColliderShape::Capsule) return;
  const int g = judgedType();
  // The rush this delivery may start shuffles the goals at once; the statistic is for the
  // colour the blob was delivered to.
  const int goalType = type;
  engine::SceneObject& blobObject = col.object();
  auto* blob = blobObject.getComponent<Blob>();
  if (!blob) return;
  const int t = blob->getType();
  if (blob->passed) return;
  blob->passed = true;
  ++judged_;
  if (blob->timesJudged++ > 0) ++doubleJudged_;

  if (t == g) {
    ++correct_;
    HandleLastType(g);
    if (scoreKeeper) scoreKeeper->addPoint(scoring::kDeliveryPoints, object().position());
    if (particleSystemGoal) particleSystemGoal->play();
    countCollected(goalType);
  } else {
    lastTypeCounter = 0;
    if (scoreKeeper) {
      const int before = scoreKeeper->getScore();
      scoreKeeper->removePoint(scoring::kMissPoints);
      // Only a miss that cost points says so: none do during the rush or at a score of 0.
      if (missMark && scoreKeeper->getScore() < before)
        missMark->Show(object().position(), before - scoreKeeper->getScore());
    }
    if (particleSystemMiss) particleSystemMiss->play();
  }
  if (blobObject.alive() && creator) creator->destroySpecific(blobObject);
}

void ScoreRule::HandleLastType(int mType) {
  // No streak builds while a power is active, so a power can't lead straight into another.
  if (SuperPowerActivated) return;
  if (lastType == mType) {
    ++lastTypeCounter;
  } else {
    lastType = mType;
    // The first delivery of a new colour leaves 0, so the count reaches 7 with the eighth in a
    // row.
    lastTypeCounter = 0;
  }
}

void ScoreRule::countCollected(int goalType) const {
  engine::PreferenceStore* prefs = scene().context().prefs;
  const char* key = keys::delivered(goalType);
  if (!prefs || !key) return;
  engine::addToCounter(*prefs, key, 1);
}

void ScoreRule::update() {
  if (lastTypeCounter != scoring::kPowerRepeats) return;
  lastTypeCounter = 0;
  if (scoreKeeper) scoreKeeper->ActivateSuperPower(lastType);
}

}  // namespace blobfall
