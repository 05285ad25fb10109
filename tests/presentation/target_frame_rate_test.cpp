// A scene's frame rate holds while the scene runs, and the next scene asks for its own.

#include "presentation/target_frame_rate.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace blobfall {
namespace {

TEST(TargetFrameRateTest, EachSceneHoldsItsRateAgainstOtherRequests) {
  // Makes a scene builder whose single object asks for the given rate.
  const auto pacedAt = [](int rate) {
    return [rate](engine::Scene& scene) { scene.createObject("Pacer").addComponent<TargetFrameRate>().target = rate; };
  };
  engine::SceneList scenes;
  scenes.byIndex[0] = pacedAt(30);
  scenes.byIndex[1] = pacedAt(60);
  engine::Engine engine(std::move(scenes), nullptr, nullptr);
  // Switched on beforehand, so the zero checked below shows that the component turned it off.
  engine::Time::setVSyncCount(1);
  ASSERT_TRUE(engine.loadScene(0));
  engine.frame(0.02f);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_EQ(engine::Time::vSyncCount(), 0) << "the target alone paces frames";
  // Stands in for another part of the program asking for its own rate; the next frame must bring
  // back 30.
  engine::Time::setTargetFrameRate(90);
  engine.frame(0.02f);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30) << "asked again once changed";
  ASSERT_TRUE(engine.loadScene(1));
  engine.frame(0.02f);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  // These settings belong to the whole process, not to the engine object, so they are put back for
  // the tests that run afterwards.
  engine::Time::setTargetFrameRate(0);
  engine::Time::setVSyncCount(1);
}

}  // namespace
}  // namespace blobfall
