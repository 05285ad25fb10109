#pragma once
// The trigger on a goal that judges every blob falling into it: a blob of the goal's colour
// is a correct delivery (points, streak, colour statistics), any other costs points; either
// way the blob is removed. Eight in a row of one colour start that colour's power.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class ParticleEffect;
}

namespace blobfall {

class BlobCreator;
class MissMark;
class ScoreKeeper;

class ScoreRule : public engine::Component {
 public:
  int type = 0;
  engine::Handle<ScoreKeeper> scoreKeeper;
  engine::Handle<BlobCreator> creator;
  bool SuperPowerActivated = false;
  int specialType = 0;
  int lastType = 99;
  int lastTypeCounter = 0;
  engine::Handle<engine::ParticleEffect> particleSystemGoal;
  engine::Handle<engine::ParticleEffect> particleSystemMiss;
  /// Shows the points a wrong delivery cost over this goal (empty: nothing shown).
  engine::Handle<MissMark> missMark;

  void SetScoreKeeper(engine::Handle<ScoreKeeper> sk) { scoreKeeper = sk; }
  void SetCreator(engine::Handle<BlobCreator> c) { creator = c; }
  void setType(int value) { type = value; }
  int getType(int /*unused*/) const { return type; }
  void ActivateSuperPower(int superType);
  void DeactivateSuperPower() { SuperPowerActivated = false; }
  void ResetTypeCounter() { lastTypeCounter = 0; }
  /// The type this goal accepts right now.
  int judgedType() const { return SuperPowerActivated ? specialType : type; }

  void onTriggerEnter(engine::Collider2D& col) override;
  void update() override;

  // Read by the run summary: blobs this goal judged, and contacts with blobs already judged.
  int judged() const { return judged_; }
  int correct() const { return correct_; }
  int doubleJudged() const { return doubleJudged_; }

 private:
  void HandleLastType(int mType);
  void countCollected(int goalType) const;

  int judged_ = 0;
  int correct_ = 0;
  int doubleJudged_ = 0;
};

}  // namespace blobfall
