// The desktop window's handling of the platform's events, on SDL's dummy video driver.

#include "app/desktop_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/sdl_render_backend.h"

namespace blobfall {
namespace {

// A real SDL window with a software renderer and an engine showing an empty scene. Tests push
// events into SDL's queue, let the desktop window poll them, and look at what it and the engine
// then report.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    auto renderer = engine::SdlRenderBackend::forWindow(window, engine::RendererChoice::Software, false);
    ASSERT_NE(renderer, nullptr);
    // Taken before the move below, which hands the renderer to the engine; the pointer is good for
    // as long as the engine lives.
    backend = renderer.get();
    engine::SceneList list;
    list.byIndex[1] = [](engine::Scene&) {};
    engine = std::make_unique<engine::Engine>(std::move(list), nullptr, std::move(renderer));
    engine->loadScene(1);
    desktop = std::make_unique<DesktopWindow>(window, *backend, *engine);
    // Creating the window queues events of its own. They are collected and dropped so that a test
    // sees the ones it pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Takes things down in reverse order: the desktop window refers to the engine, and the engine
  // owns the renderer that draws into the SDL window. It also runs after a failed SetUp, hence the
  // check for a null window.
  void TearDown() override {
    desktop.reset();
    engine.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // SDL copies a pushed event into its queue, so a local one is enough. The window's id marks it
  // as meant for this window.
  void windowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    event.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
  }
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
  }

  SDL_Window* window = nullptr;
  engine::SdlRenderBackend* backend = nullptr;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<DesktopWindow> desktop;
};

TEST_F(DesktopWindowTest, LeavingPausesAndComingBackResumesWithoutABurst) {
  // Each way of leaving is paired with its own way back: minimised with restored, focus lost with
  // focus gained.
  for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    windowEvent(away);
    ASSERT_TRUE(desktop->pollEvents());
    EXPECT_TRUE(desktop->paused()) << away;
    EXPECT_GT(engine::Time::freezeCount(), 0);
    windowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(desktop->pollEvents());
    EXPECT_FALSE(desktop->paused());
    // The freeze count is shared by the whole process, so one left over would fail the next round
    // and could hold up later tests.
    EXPECT_EQ(engine::Time::freezeCount(), 0);
    // However long the pause was, the first frame back is one short frame.
    EXPECT_EQ(desktop->nextDt(), DesktopWindow::kResumeDt);
    // The second call measures the time since the first, which is next to nothing here.
    EXPECT_LT(desktop->nextDt(), DesktopWindow::kResumeDt) << "then frames are measured again";
  }
}

// The first batch holds another key and an Escape that is an auto-repeat, and neither counts as
// back. A fresh press in the second batch does.
TEST_F(DesktopWindowTest, EscapeIsTheFramesBackKeyAndRepeatsDoNotCount) {
  key(SDLK_a);
  key(SDLK_ESCAPE, KMOD_NONE, true);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_FALSE(engine->keys().back);
  key(SDLK_ESCAPE);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_TRUE(engine->keys().back);
}

TEST_F(DesktopWindowTest, F11AndAltEnterToggleFullscreenAndTheWindowedSizeIsKept) {
  // Resizing queues a size event; the poll that follows is what lets the desktop window learn the
  // new size.
  SDL_SetWindowSize(window, 600, 1000);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_EQ(desktop->windowedSize(), (PixelSize{600, 1000}));
  key(SDLK_RETURN);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_FALSE(desktop->fullscreen()) << "Enter alone is no shortcut";
  key(SDLK_F11);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_TRUE(desktop->fullscreen());
  EXPECT_EQ(desktop->windowedSize(), (PixelSize{600, 1000})) << "the fullscreen size is not the window's";
  key(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(desktop->pollEvents());
  EXPECT_FALSE(desktop->fullscreen());
  EXPECT_FALSE(engine->keys().back);
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheLoopAlsoWhileWaitingForTheNextFrame) {
  for (const bool waiting : {false, true}) {
    // Pushed anew for each round, since the first poll takes the event out of the queue.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(waiting ? desktop->waitForNextFrame() : desktop->pollEvents()) << waiting;
  }
}

TEST_F(DesktopWindowTest, AStillScreenIsDrawnAgainOnlyWhenExposedOrResized) {
  engine->frame(0.02f);
  engine->frame(0.02f);
  // The first frame draws the new scene, and the second finds nothing changed.
  ASSERT_EQ(engine->framesDrawn(), 1) << "nothing changed, nothing drawn";
  for (const SDL_WindowEventID kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    const long long before = engine->framesDrawn();
    windowEvent(kind);
    ASSERT_TRUE(desktop->pollEvents());
    engine->frame(0.02f);
    engine->frame(0.02f);
    // Two frames after the event add one drawing, so the request to redraw is used up by the
    // first.
    EXPECT_EQ(engine->framesDrawn(), before + 1) << kind;
  }
}

TEST_F(DesktopWindowTest, AnOutputDeviceRemovedIsReplacedAtOnce) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  engine::SdlAudioDevice output;
  output.openOutput();
  ASSERT_TRUE(output.open());
  desktop->setAudioOutput(&output);
  engine::LogCapture log;
  SDL_Event event{};
  event.type = SDL_AUDIODEVICEREMOVED;
  // Names the device in use, so the event concerns this output and not some other device.
  event.adevice.which = output.outputId();
  SDL_PushEvent(&event);
  EXPECT_TRUE(desktop->pollEvents());
  EXPECT_TRUE(log.contains("the output device went away"));
  EXPECT_TRUE(output.open());
  // The output is local to this test while the desktop window lives until TearDown, so the pointer
  // is withdrawn before it dangles.
  desktop->setAudioOutput(nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace blobfall
