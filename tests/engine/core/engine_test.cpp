/*
 * Drives an Engine frame by frame without a window or sound hardware and checks what the
 * components of its scenes went through. Small components write the handlers they receive into a
 * journal owned by the fixture, and tests compare it with the expected order, clearing it before
 * the frame that matters. The first fixture covers frame phases, fixed steps, freezes, scene
 * loads, app pauses and drawing. The second covers scenes built piece by piece at frame ends while
 * the old one runs on. Scene builders and components point into the fixture, so an engine must not
 * be used after it is gone.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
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
  // Only a pointer to the journal is kept, so the journal must outlive the component. The name
  // tells several recorders in one journal apart.
  Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  std::function<void(Recorder&)> onUpdate;

  void start() override {
    note("start");
    // Returning true asks for another run, so the routine leaves one note per frame. It is tied to
    // this component and ends when the component is disabled.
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
    // The recorder pointer is set each time scene 1 is built and is good only while that scene
    // stands; building scene 2 does not touch it.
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
  // Every update here makes another "c". The one made in the second frame would start in a third,
  // so it leaves no trace in the second journal.
  recorder->onUpdate = [this](Recorder& self) {
    if (journal.size() > 8) return;
    self.scene().createObject("c").addComponent<Recorder>(journal, "c");
  };
  engine.frame(0.02f);
  // There is no "a:fixed" yet: fixed steps come before starts, so a component gets none in the
  // frame that starts it.
  EXPECT_EQ(journal, (Journal{"a:start", "a:update", "a:routine", "a:late"}));
  journal.clear();
  engine.frame(0.02f);
  // "c" was made during the first frame's update: it starts now, after the fixed step.
  EXPECT_EQ(journal, (Journal{"a:fixed", "c:start", "a:update", "c:update", "a:routine", "c:routine", "a:late",
                              "c:late"}));
}

// Overrides one handler only; the scene stops calling the others once it has seen them unused.
class LateOnly : public Component {
 public:
  explicit LateOnly(Journal& journal) : journal_(&journal) {}
  void lateUpdate() override { journal_->push_back("late-only:late"); }

 private:
  Journal* journal_;
};

TEST_F(EngineTest, ComponentsLeavingHandlersAloneKeepTheOthersInCreationOrder) {
  Engine engine = makeEngine();
  ASSERT_TRUE(engine.loadScene(1));
  Scene& scene = *engine.scene();
  scene.createObject("plain").addComponent<Component>();
  scene.createObject("late").addComponent<LateOnly>(journal);
  Recorder& later = scene.createObject("d").addComponent<Recorder>(journal, "d");
  const Journal steady{"a:fixed", "d:fixed", "a:update", "d:update", "a:routine", "d:routine",
                       "a:late",  "late-only:late", "d:late"};
  // This frame holds the start notes, so it is not compared. The next three must be alike, which
  // shows that skipping unused handlers loses none of the used ones and does not change the order.
  engine.frame(0.02f);
  for (int frame = 0; frame < 3; ++frame) {
    journal.clear();
    engine.frame(0.02f);
    EXPECT_EQ(journal, steady) << "frame " << frame;
  }
  // Disabled for a frame, it comes back to its place, not to the end (its routine ended).
  recorder->setEnabled(false);
  engine.frame(0.02f);
  recorder->setEnabled(true);
  journal.clear();
  engine.frame(0.02f);
  EXPECT_EQ(journal, (Journal{"a:fixed", "d:fixed", "a:update", "d:update", "d:routine", "a:late", "late-only:late",
                              "d:late"}));
  scene.destroy(later.object());
  journal.clear();
  engine.frame(0.02f);
  journal.clear();
  engine.frame(0.02f);
  // "a" still has no routine note: only start makes the routine, and enabling the component again
  // does not run start a second time.
  EXPECT_EQ(journal, (Journal{"a:fixed", "a:update", "a:late", "late-only:late"}));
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
  // Two steps in 0.04 s means a step of 0.02 s, with the rest of each frame carried over. Two
  // frames of 0.05 s then make 2 and 3 steps, the second using the 0.01 s left by the first.
  EXPECT_EQ(fixedSteps(0.01f, 4), 2);
  EXPECT_EQ(fixedSteps(0.05f, 2), 5);
  // A stall counts as the longest frame only: no burst of catch-up steps.
  EXPECT_EQ(fixedSteps(2.0f, 1), 16);
  Freeze menu;
  menu.hold();
  EXPECT_EQ(fixedSteps(0.02f, 10), 0);
  // A freeze stops the fixed steps only; update still runs in every frame.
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
  // The load is accepted inside the update, but the scene must stay the same until the frame is
  // over, because its components are still being called.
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
  // The holder itself must know that its freeze is gone, not just the count, or it would go on
  // believing that it stops the game.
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
  // The engine takes ownership of the device, so this plain pointer is good only while the engine
  // lives.
  NullAudioDevice* device = audio.get();
  Engine engine = makeEngine(std::move(audio));
  engine.loadScene(1);
  engine.frame(0.02f);
  Freeze menu;
  menu.hold();
  engine.fingers().press(3, {10.0f, 10.0f});
  journal.clear();

  engine.setAppPaused(true);
  // The pause adds a freeze of its own to the menu's, so resuming can take back one without
  // letting go of the other.
  EXPECT_EQ(Time::freezeCount(), 2);
  EXPECT_TRUE(device->paused());
  ASSERT_NE(engine.fingers().find(3), nullptr);
  // The finger is still listed but marked as lifted, so game code can see the touch end.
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
  // The size goes from the backend through the engine into the scene's context.
  EXPECT_EQ(engine.scene()->context().screenSize, (Vec2{300.0f, 600.0f}));
  engine.frame(0.02f);
  EXPECT_EQ(null->frames(), 1);
  // Only the enabled sprite counts; the disabled one is left out and the camera is not an item.
  EXPECT_EQ(null->lastItemCount(), 1u);
  EXPECT_TRUE(null->lastHadWorld());
  EXPECT_EQ(null->lastClear(), (Color{0.5f, 0.0f, 0.0f, 1.0f}));
}


// Notes its waking into the journal and, while enabled, holds a freeze as a window does.
class Waker : public Component {
 public:
  Waker(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  void awake() override { journal_->push_back(name_ + ":awake"); }
  void onEnable() override { freeze_.hold(); }
  void update() override { journal_->push_back(name_ + ":update"); }

 private:
  Journal* journal_;
  std::string name_;
  Freeze freeze_;
};

// Scene 1 runs "old"; scene 2 is built by its builder and two later steps, each noted.
class BackgroundLoadTest : public ::testing::Test {
 protected:
  Engine makeEngine() {
    SceneList list;
    list.byIndex[1] = [this](Scene& scene) { scene.createObject("old").addComponent<Waker>(journal, "old"); };
    list.byIndex[2] = [this](Scene& scene) {
      journal.push_back("build");
      SceneObject& root = scene.createObject("new");
      // This step runs after the builder has returned. scene and root are references, so the
      // capture binds to the objects themselves and not to the builder's local names.
      buildLater(scene, [this, &scene, &root] {
        journal.push_back("step 1");
        scene.createObject("window", &root).addComponent<Waker>(journal, "window");
      });
      buildLater(scene, [this] { journal.push_back("step 2"); });
    };
    return Engine(std::move(list));
  }
  // Looks for a line that starts with the prefix, from the given index on; that index must not be
  // greater than the journal's size.
  bool sawAny(const std::string& prefix, std::size_t from = 0) const {
    return std::any_of(journal.begin() + static_cast<long>(from), journal.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }
  Journal journal;
};

TEST_F(BackgroundLoadTest, ALaterStepForASceneNotBeingBuiltRunsAtOnceAndIsAnError) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  engine.frame(0.02f);
  LogCapture log;
  bool ran = false;
  // In a debug build the call runs in a child process that must die, so ran stays false in this
  // one. With NDEBUG the call runs right here, and only then can its effects be checked below.
  EXPECT_DEBUG_DEATH(buildLater(*engine.scene(), [&ran] { ran = true; }), "not being built");
#ifdef NDEBUG
  EXPECT_TRUE(ran);
  EXPECT_EQ(log.count("not being built"), 1);
#endif
}

TEST_F(BackgroundLoadTest, BuildsOverSeveralFramesWhileTheOldSceneRunsOn) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  engine.frame(0.02f);
  ASSERT_EQ(Time::freezeCount(), 1) << "the old scene's window holds its freeze";
  Scene* old = engine.scene();
  const std::shared_ptr<const SceneLoadProgress> load = engine.loadSceneAsync(2);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->progress, 0.0f);

  // One piece of work per frame end: builder, step 1, step 2, then the swap.
  std::vector<float> seen;
  std::vector<std::size_t> journalAt;
  while (!load->isDone) {
    ASSERT_LT(seen.size(), 10u) << "the load never finishes";
    // The old scene adds one line per frame, its update, and the frame's piece of work comes after
    // it. The saved size is therefore the index of the update, and the next index is that of the
    // work.
    journalAt.push_back(journal.size());
    engine.frame(0.02f);
    seen.push_back(load->progress);
    if (!load->isDone) {
      EXPECT_EQ(engine.scene(), old);
      EXPECT_TRUE(engine.loadingInBackground());
      EXPECT_EQ(journal[journalAt.back()], "old:update") << "the old scene keeps running";
      EXPECT_FALSE(sawAny("window:")) << "nothing of the new scene wakes before the swap";
    }
  }
  ASSERT_EQ(seen.size(), 4u);
  // The builder and its two steps share the first 0.9 equally, 0.3 each; the last 0.1 comes with
  // the swap in the fourth frame.
  EXPECT_NEAR(seen[0], 0.3f, 1e-5f);
  EXPECT_NEAR(seen[1], 0.6f, 1e-5f);
  EXPECT_NEAR(seen[2], 0.9f, 1e-5f);
  EXPECT_EQ(seen[3], 1.0f);
  EXPECT_EQ(journal[journalAt[0] + 1], "build");
  EXPECT_EQ(journal[journalAt[1] + 1], "step 1");
  EXPECT_EQ(journal[journalAt[2] + 1], "step 2");
  EXPECT_EQ(journal.back(), "window:awake");
  EXPECT_EQ(engine.scene()->buildIndex(), 2);
  EXPECT_FALSE(engine.loadingInBackground());
  EXPECT_EQ(Time::freezeCount(), 1) << "the new window's freeze, taken after the swap, holds; the old one's is gone";
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(BackgroundLoadTest, ALaterLoadSupersedesAndTheStagedSceneNeverWakes) {
  Engine engine = makeEngine();
  engine.loadScene(1);
  const auto load = engine.loadSceneAsync(2);
  engine.frame(0.02f);  // builds scene 2 in the background
  engine.frame(0.02f);  // step 1 makes the window, which stays asleep
  const float reached = load->progress;
  journal.clear();
  EXPECT_TRUE(engine.loadScene(1));
  EXPECT_EQ(engine.scene()->buildIndex(), 1) << "outside a frame an immediate load happens at once";
  EXPECT_EQ(journal, (Journal{"old:awake"}));
  // Step 2 and the swap would need only two more frames, so four are enough to show that the
  // dropped load does not go on.
  for (int i = 0; i < 4; ++i) engine.frame(0.02f);
  EXPECT_EQ(engine.scene()->buildIndex(), 1);
  // A dropped load does not become done and its progress stands still, so code that waits for
  // isDone alone would wait forever.
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(load->progress, reached);
  EXPECT_FALSE(sawAny("window:"));
}

TEST_F(BackgroundLoadTest, ImmediateLoadsRunTheStepsToo) {
  Engine engine = makeEngine();
  engine.loadScene(2);
  // An immediate load runs the builder and both steps within the call, and the window wakes only
  // when all of them are done.
  EXPECT_EQ(journal, (Journal{"build", "step 1", "step 2", "window:awake"}));
  EXPECT_EQ(Time::freezeCount(), 1);
  // For an unknown scene the background load gives back no progress object, where loadScene gives
  // false.
  EXPECT_EQ(engine.loadSceneAsync(7), nullptr);
}

TEST_F(BackgroundLoadTest, TheBuiltHookJoinsEveryBuildBeforeAnythingWakes) {
  Engine engine = makeEngine();
  std::vector<int> hooked;
  engine.setSceneBuiltHook([&](Scene& scene) {
    hooked.push_back(scene.buildIndex());
    journal.push_back("hook");
    scene.createObject("extra").addComponent<Waker>(journal, "extra");
  });
  engine.loadScene(1);
  // The hook runs after the scene's builder, so "old" is made before "extra" and wakes first.
  EXPECT_EQ(journal, (Journal{"hook", "old:awake", "extra:awake"}));
  journal.clear();
  const auto load = engine.loadSceneAsync(2);
  while (!load->isDone) engine.frame(0.02f);
  EXPECT_EQ(hooked, (std::vector<int>{1, 2}));
  // Updates of the scene still running fall between the pieces of work; without them only the
  // order of building and waking is left.
  std::erase_if(journal, [](const std::string& line) { return line.ends_with(":update"); });
  // The hook comes before the later steps, so here "extra" is made before "window" and wakes
  // first.
  EXPECT_EQ(journal, (Journal{"build", "hook", "step 1", "step 2", "extra:awake", "window:awake"}));
}

}  // namespace
}  // namespace engine
