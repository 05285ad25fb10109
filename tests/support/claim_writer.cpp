// claim_writer DATA_DIR missions|daily RUN: claims rewards into DATA_DIR as the game does,
// until it is killed or has claimed them all.
//
// missions: claims the missions "Kill-RUN-0", "Kill-RUN-1", ... (colour i % 4, requirement
// `killMissionRequirement(RUN, i)`) one after the other, every count far past its
// requirement; each claim is acknowledged with "M i" once it returned.
// daily: opens the reward for the days `killDay(RUN * 1000 + i)`, each acknowledged with
// "O i", and claims it once, acknowledged with "C i AMOUNT".
// Lines are written in one piece each, after the claim or opening they tell of returned.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "meta/daily_reward.h"
#include "meta/daily_reward_opener.h"
#include "meta/mission.h"
#include "support/claim_kill.h"

namespace {

void acknowledge(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(4);
}

void claimMissions(engine::Scene& scene, engine::PreferenceStore& prefs, int run) {
  for (const char* key : {"BlueBlobsCollected", "YellowBlobsCollected", "GreenBlobsCollected", "RedBlobsCollected"})
    prefs.setInt(key, 1000000);
  for (int i = 0; i < testing_support::kKillMissionsPerRun; ++i) {
    blobfall::Mission* mission = nullptr;
    scene.construct([&] {
      engine::SceneObject& claim = scene.createObject("ClaimMission");
      claim.addComponent<engine::Button>();
      mission = &claim.addComponent<blobfall::Mission>();
      mission->MissionName = testing_support::killMissionName(run, i);
      mission->Type = i % 4;
      mission->Requirement = testing_support::killMissionRequirement(run, i);
    });
    mission->ClaimReward();
    acknowledge("M " + std::to_string(i));
  }
}

void claimDaily(engine::Scene& scene, int run) {
  blobfall::DailyRewardOpener* opener = nullptr;
  blobfall::DailyReward* reward = nullptr;
  scene.construct([&] {
    engine::SceneObject& screen = scene.createObject("DailyRewardScreen");
    reward = &screen.addComponent<blobfall::DailyReward>();
    opener = &scene.createObject("Manager").addComponent<blobfall::DailyRewardOpener>();
    opener->rewardWindow = screen;
  });
  scene.runStart();
  for (int i = 0; i < 1000; ++i) {
    const blobfall::GameDate day = testing_support::killDay(run * 1000 + i);
    opener->SetDate(std::to_string(day.day) + "-" + std::to_string(day.month) + "-" + std::to_string(day.year));
    acknowledge("O " + std::to_string(i));
    const int amount = reward->ClaimDaily();
    acknowledge("C " + std::to_string(i) + " " + std::to_string(amount));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: claim_writer DATA_DIR missions|daily RUN\n");
    return 2;
  }
  engine::PreferenceStore prefs(std::string(argv[1]) + "/prefs.sqlite3");
  engine::SceneContext context;
  context.prefs = &prefs;
  engine::Scene scene(context);
  const std::string mode = argv[2];
  const int run = std::stoi(argv[3]);
  if (mode == "missions") claimMissions(scene, prefs, run);
  if (mode == "daily") claimDaily(scene, run);
  return 0;
}
