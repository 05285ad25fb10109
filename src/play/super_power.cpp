/*
 * Runs a colour power and a rush side by side, each with its own flag and game-time timer.
 * Starting either one lights its icon and passes the effect on to the components it acts through,
 * and update() counts the time and ends it. A colour power ends in two steps: when its time runs
 * out only the colour flags are cleared and the icons greyed, and the next update() finds no flag
 * set and tells the blob and goal creators to stop.
 */
#include "play/super_power.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "play/blob_creator.h"
#include "play/blob_types.h"
#include "play/goal_creator2.h"
#include "play/icon_tint.h"
#include "play/power_intro_finished.h"
#include "play/score_keeper.h"
#include "play/scoring.h"

namespace blobfall {

// The design gives each colour its own named fields; they stand for the type table's rows.
static_assert(kBlobTypeCount == 4, "SuperPower has one blue, yellow, green and red set of fields per blob type");

// The pointers lead into this component, so writing through them changes its own fields. An index
// other than 0 to 2 gives red.
SuperPower::Colour SuperPower::colour(int index) {
  switch (index) {
    case 0: return {&BlueActive, &BlueIcon, &BluePowerText, BlueType};
    case 1: return {&YellowActive, &YellowIcon, &YellowPowerText, YellowType};
    case 2: return {&GreenActive, &GreenIcon, &GreenPowerText, GreenType};
    default: return {&RedActive, &RedIcon, &RedPowerText, RedType};
  }
}

void SuperPower::start() {
  if (PowerIntroObj) PowerIntro = PowerIntroObj->getComponent<PowerIntroFinished>();
}

void SuperPower::ActivateSuperPower(int type) {
  int chosen = -1;
  for (int i = 0; i < kBlobTypeCount && chosen < 0; ++i)
    if (colour(i).type == type) chosen = i;
  // A type that matches no colour leaves here before anything has changed.
  if (chosen < 0) return;
  const Colour c = colour(chosen);
  *c.active = true;
  ActivateColor(*c.icon);
  if (PowerIntro) PowerIntro->SetText(*c.text);
  if (PowerIntroObj) PowerIntroObj->setActive(true);
  if (chosen == 3 && RedIcon) RedIcon->setActive(true);
  if (blobCreator) blobCreator->ActivateSuperPower(c.type);
  if (goalCreator) goalCreator->ActivateSuperPower(c.type);
  // Clears the flag of a power that may still be running, so from here on just the chosen colour
  // is set.
  for (int i = 0; i < kBlobTypeCount; ++i)
    if (i != chosen) *colour(i).active = false;
  ColorPowerActivated = true;
  ++powersStarted_;
}

void SuperPower::DeactivateSuperPower() {
  DeactivateColor(RedIcon);
  DeactivateColor(BlueIcon);
  DeactivateColor(GreenIcon);
  DeactivateColor(YellowIcon);
  BlueActive = YellowActive = GreenActive = RedActive = false;
}

void SuperPower::ActivateRush() {
  if (RushPowerDisplay) RushPowerDisplay->setActive(true);
  engine::Log::info("activating RUSH");
  ActivateColor(RushIcon);
  if (scoreKeeper) scoreKeeper->ActivateVirazOrad();
  if (goalCreator) goalCreator->ScrambleColors();
  VirazOradActivated = true;
}

void SuperPower::DeactivateRush() {
  if (RushPowerDisplay) RushPowerDisplay->setActive(false);
  DeactivateColor(RushIcon);
  if (scoreKeeper) scoreKeeper->DeactivateVirazOrad();
  VirazOradActivated = false;
}

void SuperPower::update() {
  // Read before the timer below runs, so a clearing of the flags from outside this method ends the
  // power by the same path as its expiry.
  const bool anyActive = BlueActive || YellowActive || GreenActive || RedActive;
  if (!anyActive && ColorPowerActivated) {
    for (int i = 0; i < kBlobTypeCount; ++i) DeactivateColor(*colour(i).icon);
    if (blobCreator) blobCreator->DeactivateSuperPower();
    if (goalCreator) goalCreator->DeactivateSuperPower();
    ColorPowerActivated = false;
  }
  if (ColorPowerActivated) {
    timer += engine::Time::deltaTime();
    if (timer >= scoring::kPowerSeconds) {
      DeactivateSuperPower();
      timer = 0.0f;
    }
  }
  // The timer counts game seconds but the points count frames: at 60 frames a second and normal
  // speed, 8 s give about 480 calls of one point.
  if (VirazOradActivated) {
    rushTimer += engine::Time::deltaTime();
    // The point is for a frame of play: a frozen game (pause menu, power intro, focus loss)
    // would otherwise turn a long pause into stars.
    if (scoreKeeper && engine::Time::timeScale() > 0.0f) scoreKeeper->addPointsToAdd(1);
    if (rushTimer >= scoring::kRushSeconds) {
      DeactivateRush();
      rushTimer = 0.0f;
      VirazOradActivated = false;
    }
  }
}

void SuperPower::ActivateColor(engine::Handle<engine::SceneObject>& obj) { tintIcon(obj, kLitTint); }

void SuperPower::DeactivateColor(engine::Handle<engine::SceneObject>& obj) { tintIcon(obj, kGreyTint); }

}  // namespace blobfall
