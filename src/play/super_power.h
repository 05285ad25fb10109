#pragma once
// The two timed bonuses of a level. A colour power (eight in a row into one goal) turns every
// goal and blob to one colour for 8 s of game time, announced by a freezing intro; the rush
// (a streak of eight) shuffles the goals, makes misses free and adds a point every frame in
// which the game runs.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "play/blob_types.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class BlobCreator;
class GoalCreator2;
class PowerIntroFinished;
class ScoreKeeper;

class SuperPower : public engine::Component {
 public:
  static constexpr engine::Color kLitTint = engine::Color::rgba8(255, 255, 255, 255);
  static constexpr engine::Color kGreyTint = engine::Color::rgba8(89, 89, 89, 198);

  engine::Handle<PowerIntroFinished> PowerIntro;
  engine::Handle<engine::SceneObject> PowerIntroObj;
  bool BlueActive = false;
  engine::Handle<engine::SceneObject> BlueIcon;
  std::string BluePowerText;
  int BlueType = blobTypeNamed("blue");
  bool YellowActive = false;
  engine::Handle<engine::SceneObject> YellowIcon;
  std::string YellowPowerText;
  int YellowType = blobTypeNamed("yellow");
  bool GreenActive = false;
  engine::Handle<engine::SceneObject> GreenIcon;
  std::string GreenPowerText;
  int GreenType = blobTypeNamed("green");
  bool RedActive = false;
  engine::Handle<engine::SceneObject> RedIcon;
  std::string RedPowerText;
  int RedType = blobTypeNamed("red");
  engine::Handle<engine::SceneObject> RushIcon;
  engine::Handle<engine::SceneObject> RushPowerDisplay;
  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<GoalCreator2> goalCreator;
  engine::Handle<ScoreKeeper> scoreKeeper;
  bool ColorPowerActivated = false;
  bool VirazOradActivated = false;
  float timer = 0.0f;
  float rushTimer = 0.0f;

  void ActivateSuperPower(int type);
  void DeactivateSuperPower();
  void ActivateRush();

  void start() override;
  void update() override;

  int powersStarted() const { return powersStarted_; }

 private:
  struct Colour {
    bool* active;
    engine::Handle<engine::SceneObject>* icon;
    const std::string* text;
    int type;
  };
  /// Blue, yellow, green, red, in the order the power's type is matched.
  Colour colour(int index);
  void DeactivateRush();
  static void ActivateColor(engine::Handle<engine::SceneObject>& obj);
  static void DeactivateColor(engine::Handle<engine::SceneObject>& obj);

  int powersStarted_ = 0;
};

}  // namespace blobfall
