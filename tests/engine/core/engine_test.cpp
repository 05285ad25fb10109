#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio_device.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every handler it receives into a journal shared by the test.
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  std::function<void(Recorder&)> onUpdate;

  void start() override {
    note("start");
    scene().startRoutine(*this, [this] {
      note("routine");
      return true;
    });
  }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onApplicationPause(bool paused) override { note(paused ? "paused" : "resumed"); }

 private:
  void note(const std::string& what) { journal_->push_back(name_ + ":" + what); }
  Journal* journal_;
  std::string name_;
};

class EngineTest : public ::testing::Test {
 protected:
  // Scene 1 holds recorder "a"; scene 2 holds recorder "b".
  Engine makeEngine(std::unique_ptr<AudioDevice> audio = nullptr, std::unique_ptr<RenderBackend> renderer = nullptr) {
    SceneList list;
    list.byIndex[1] = [this](Scene& scene) { recorder = &scene.createObject("a").addComponent<Recorder>(journal, "a"); };
    list.byIndex[2] = [this](Scene& scene) { scene.createObject("b").addComponent<Recorder>(journal, "b"); };
    return Engine(std::move(list), std::move(audio), std::move(renderer));
  }
  Journal journal;
  Recorder* recorder = nullptr;
};

TEST_F(EngineTest, FrameRunsPhasesInOrderAndNewComponentsStartNextFrame) {
  Engine engine = makeEngine();
  ASSERT_TRUE(engine.loadScene(1));
  recorder->onUpdate = [this](Recorder& self) {
    if (journal.size() > 8) return;
    self.scene().createObject("c").addComponent<Recorder>(journal, "c");
  };
  engine.frame(0.02f);
  EXPECT_EQ(journal, (Journal{"a:start", "a:update", "a:routine", "a:late"}));
  journal.clear();
  engine.frame(0.02f);
  // "c" was made during the first frame's update: it starts now, after the fixed step.
  EXPECT_EQ(journal, (Journal{"a:fixed", "c:start", "a:update", "c:update", "a:routine", "c:routine", "a:late",
                              "c:late"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndFreezesStopThem) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  engine.frame(0.02f);  // starts the recorder
  const auto fixedSteps = [&](float dt, int frames) {
    journal.clear();
    for (int i = 0; i < frames; ++i) engine.frame(dt);
    return std::count(journal.begin(), journal.end(), "a:fixed");
  };
  EXPECT_EQ(fixedSteps(0.01f, 4), 2);
  EXPECT_EQ(fixedSteps(0.05f, 2), 5);
  // A stall counts as the longest frame only: no burst of catch-up steps.
  EXPECT_EQ(fixedSteps(2.0f, 1), 16);
  Freeze menu;
  menu.hold();
  EXPECT_EQ(fixedSteps(0.02f, 10), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 10);
  menu.release();
  EXPECT_EQ(fixedSteps(0.02f, 3), 3);
}

TEST_F(EngineTest, LoadRequestedInsideFrameHappensWhenTheFrameEnds) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  engine.frame(0.02f);
  Scene* first = engine.scene();
  Freeze leftOver;
  leftOver.hold();
  recorder->onUpdate = [&](Recorder&) {
    EXPECT_TRUE(engine.loadScene(2));
    EXPECT_EQ(engine.scene(), first);
  };
  journal.clear();
  engine.frame(0.02f);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a:late"), journal.end()) << "the old scene finishes its frame";
  ASSERT_NE(engine.scene(), nullptr);
  EXPECT_EQ(engine.scene()->buildIndex(), 2);
  EXPECT_EQ(engine.scene()->name(), "scene2");
  EXPECT_EQ(Time::freezeCount(), 0) << "a scene load starts with no freeze held";
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FALSE(leftOver.held());
}

TEST_F(EngineTest, UnknownScenesLeaveTheActiveOneAlone) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  Scene* first = engine.scene();
  EXPECT_FALSE(engine.loadScene(7));
  EXPECT_FALSE(engine.loadSandbox("nothing"));
  EXPECT_EQ(engine.scene(), first);
}

TEST_F(EngineTest, FocusLossFreezesPausesAudioAndLiftsFingers) {
  auto audio = std::make_unique<NullAudioDevice>();
  NullAudioDevice* device = audio.get();
  Engine engine = makeEngine(std::move(audio));
  engine.loadScene(1);
  engine.frame(0.02f);
  Freeze menu;
  menu.hold();
  engine.fingers().press(3, {10.0f, 10.0f});
  journal.clear();

  engine.setAppPaused(true);
  EXPECT_EQ(Time::freezeCount(), 2);
  EXPECT_TRUE(device->paused());
  ASSERT_NE(engine.fingers().find(3), nullptr);
  EXPECT_TRUE(engine.fingers().find(3)->up);
  EXPECT_EQ(journal, (Journal{"a:paused"}));

  engine.setAppPaused(false);
  EXPECT_EQ(Time::freezeCount(), 1) << "the menu keeps its own freeze";
  EXPECT_FALSE(device->paused());
  EXPECT_EQ(journal.back(), "a:resumed");
  menu.release();
  journal.clear();
  engine.frame(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixed"), 1) << "no catch-up for the paused time";
}

TEST_F(EngineTest, DrawsActiveDrawablesThroughTheBackend) {
  auto backend = std::make_unique<NullRenderBackend>(Vec2{300.0f, 600.0f});
  NullRenderBackend* null = backend.get();
  SceneList list;
  list.byIndex[1] = [](Scene& scene) {
    scene.createObject("Main Camera").addComponent<Camera>().background = {0.5f, 0.0f, 0.0f, 1.0f};
    scene.createObject("shown").addComponent<SpriteRenderer>();
    scene.createObject("hidden").addComponent<SpriteRenderer>().setEnabled(false);
  };
  Engine engine(std::move(list), nullptr, std::move(backend));
  EXPECT_EQ(engine.screenSize(), (Vec2{300.0f, 600.0f}));
  engine.loadScene(1);
  EXPECT_EQ(engine.scene()->context().screenSize, (Vec2{300.0f, 600.0f}));
  engine.frame(0.02f);
  EXPECT_EQ(null->frames(), 1);
  EXPECT_EQ(null->lastItemCount(), 1u);
  EXPECT_TRUE(null->lastHadWorld());
  EXPECT_EQ(null->lastClear(), (Color{0.5f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace engine
