#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "play/control_names.h"
#include "scenes/scene_catalog.h"

namespace blobfall {
namespace {

// Controls the bots, the menu's errands and the tests find anywhere in a scene by name.
constexpr const char* kFoundByName[] = {
    kPlayButton,        kTutorialDoneButton, kMissionRewardClose, kDailyClaimButton, kDailyCollectButton,
    kPauseButton,       kPauseMenuButton,    kPauseRestartButton, kNextLevelButton,  kRestartButton,
    kBonusButton,       kRateLaterButton,    kRewardClaimButton,  kRewardCloseButton, kClaimPrizeButton,
    kBonusCloseButton,  kBonusLeaveButton,   kAdCloseButton,      kAdFailButton,
};

// Every screen and window a scene may show is built with it, hidden until needed, so two
// controls of one name anywhere in the scene could be up at once and a lookup by name,
// which takes the first, would press the wrong one. Controls repeated on the cards, rows and
// screens of a list are found within their parents, so the way down to them tells them apart.
void expectControlNamesUnique(engine::Engine& engine, const std::string& scene) {
  SCOPED_TRACE(scene);
  engine.frame(1.0f / 60.0f);
  std::map<std::string, int> named;
  std::map<std::string, int> placed;
  for (engine::SceneObject* object : engine.scene()->objects()) {
    if (!object->getComponent<engine::Button>()) continue;
    ++named[object->name()];
    std::string path = object->name();
    for (const engine::SceneObject* up = object->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    ++placed[path];
  }
  for (const char* name : kFoundByName) EXPECT_LE(named[name], 1) << name;
  for (const auto& [path, count] : placed) EXPECT_EQ(count, 1) << path;
}

TEST(ControlNames, NoTwoControlsOfAScreenShareAName) {
  engine::LogCapture log;
  const engine::SceneList list = buildSceneList({});
  engine::Engine engine(list);
  for (const auto& [index, build] : list.byIndex) {
    ASSERT_TRUE(engine.loadScene(index));
    expectControlNamesUnique(engine, "scene " + std::to_string(index));
  }
  for (const auto& [name, build] : list.sandboxes) {
    ASSERT_TRUE(engine.loadSandbox(name));
    expectControlNamesUnique(engine, "sandbox " + name);
  }
}

}  // namespace
}  // namespace blobfall
