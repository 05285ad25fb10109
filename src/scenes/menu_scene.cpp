/*
 * Builds the menu as one object tree plus a manager object whose components run it. The manager's
 * components come first, because the screen builders wire their controls to them through
 * `MenuRig`. The backdrop, the screens and the overlays follow, and as later objects lie over
 * earlier ones, the order of the calls is also the order of the layers. Finally the built objects
 * are handed to the navigation, which shows and hides them by object name.
 */
#include "services/fb_manager.h"
#include "scenes/menu_scene.h"

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_loop.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/daily_reward_opener.h"
#include "presentation/settings_menu.h"
#include "presentation/snowflake.h"
#include "presentation/target_frame_rate.h"
#include "presentation/test_script.h"
#include "progress/main_menu.h"
#include "progress/map_loader.h"
#include "progress/pre_tutorial.h"
#include "progress/save_notice.h"
#include "scenes/collection_ui.h"
#include "scenes/daily_ui.h"
#include "scenes/menu_motion.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_screens.h"
#include "scenes/quick_coins_ui.h"
#include "scenes/menu_widgets.h"
#include "scenes/menu_world.h"
#include "scenes/shower_curtain.h"
#include "scenes/missions_ui.h"
#include "scenes/motion_gate.h"
#include "scenes/shop_ui.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

// A calm loop for the menu; an animation event starts it, as the scene's sounds are started.
void addMusic(engine::Scene& scene) {
  // The `Snowflake` sits beside the audio source it plays, so the source gets its stream, group
  // and loop flag before the clip's event can fire at 0.05 s. The event holds a bare reference to
  // the `Snowflake`, which lives on the same object as the animator that fires it.
  engine::SceneObject& object = scene.createObject("MenuMusic");
  auto& music = object.addComponent<engine::AudioSource>();
  engine::MusicStyle style;
  style.tempo = 92.0f;
  style.rootNote = 48;
  style.scale = engine::MusicScale::Pentatonic;
  style.progression = {0, 4, 5, 3};
  style.leadDecay = 0.24f;
  style.volume = 0.45f;
  style.seed = 7;
  music.stream = std::make_shared<engine::MusicLoop>(style);
  music.group = engine::MixerGroup::Music;
  music.loop = true;
  auto& flake = object.addComponent<Snowflake>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->addEvent(0.05f, [&flake] { flake.PlaySound(); });
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Start", clip, "", {}}};
  auto& animator = object.addComponent<engine::Animator>();
  // Unscaled time lets the event fire even if the game's clock is held still.
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(controller);
}

// Soft glows and a few faint blobs drifting behind every screen.
void addBackdrop(UiFactory& ui, MotionGate& gate) {
  // Positions are measured from the canvas's top left corner. Two of the glows are wider than the
  // 1080 unit canvas, so their edges fall outside it.
  const struct {
    Vec2 at;
    float size;
    engine::Color colour;
  } glows[] = {{{150.0f, 380.0f}, 1300.0f, {0.3f, 0.2f, 0.6f, 0.45f}},
               {{1000.0f, 1100.0f}, 1200.0f, {0.1f, 0.35f, 0.55f, 0.4f}},
               {{250.0f, 1750.0f}, 1000.0f, {0.4f, 0.15f, 0.45f, 0.4f}}};
  for (const auto& glow : glows)
    ui.image("Backdrop", nullptr, {{0.0f, 0.0f}, glow.at, {glow.size, glow.size}}, glow.colour, Shape::Glow);
  const struct {
    Vec2 at;
    float size;
    int type;
  } bubbles[] = {{{90.0f, 300.0f}, 70.0f, 0},    {{990.0f, 560.0f}, 90.0f, 1},  {{70.0f, 1000.0f}, 56.0f, 3},
                 {{1010.0f, 1480.0f}, 64.0f, 2}, {{120.0f, 1500.0f}, 80.0f, 1}, {{940.0f, 260.0f}, 50.0f, 2}};
  // `type` indexes the blob palette, so it must stay below `kBlobTypeCount`. The colour is copied
  // before its alpha is lowered, which leaves the shared palette as it was.
  for (const auto& bubble : bubbles) {
    engine::Color colour = kBlobColours[static_cast<std::size_t>(bubble.type)];
    colour.a = 0.22f;
    engine::SceneObject& object =
        ui.image("Bubble", nullptr, {{0.0f, 0.0f}, bubble.at, {bubble.size, bubble.size}}, colour, Shape::Circle)
            .object();
    // Bigger bubbles swing further and slower: size 50 bobs by 25 units every 4 s, size 90 by 45
    // units every 4.8 s. The mixed sizes keep the bubbles from moving in step.
    bob(object, bubble.size * 0.5f, 3.0f + bubble.size * 0.02f, gate);
  }
}

// The tagline slides in under the title as the menu opens.
void slideInTagline(const engine::Scene& scene, engine::SceneObject& mainScreen) {
  engine::SceneObject* tagline = mainScreen.findChild("Tagline");
  // Returning here leaves the tagline where `buildTitle` placed it, so under reduced motion it can
  // be read at once.
  if (!tagline || window::reducedMotion(scene)) return;
  auto& slide = tagline->addComponent<TestScript>();
  // 1100 is 25 times 44, so counting up from -1100 in steps of 44 meets the end position exactly.
  slide.startPosition = -1100;
  slide.endPosition = 0;
  slide.adder = 44;
}

}  // namespace

void buildMenuScene(engine::Scene& scene, const MenuSceneOptions& options) {
  const engine::SceneContext& context = scene.context();

  engine::SceneObject& manager = scene.createObject("MenuManager");
  // First of all: on a fresh install it stores level 1 before any label reads the level.
  auto& settings = manager.addComponent<SettingsMenu>();
  // Without an audio device there is no mixer, and the settings get null instead.
  settings.audioMixer = context.audio ? &context.audio->mixer() : nullptr;
  // Its start records level 1 the first time the game runs.
  manager.addComponent<MainMenu>();
  // The references taken from here on end up in button callbacks, so these components must live as
  // long as the screens' controls.
  auto& loader = manager.addComponent<MapLoader>();
  auto& navigation = manager.addComponent<MenuNavigation>();
  auto& gate = manager.addComponent<PreTutorial>();
  auto& motion = manager.addComponent<MotionGate>();
  auto& opener = manager.addComponent<DailyRewardOpener>();
  opener.timeManager = options.timeManager;
  manager.addComponent<FBManager>().sdk = options.socialSdk;
  // Slow bobbing and glows: half of play's rate is plenty, and half the drawing.
  manager.addComponent<TargetFrameRate>().target = 30;
  buildMenuWorld(scene, motion);
  addMusic(scene);

  UiFactory ui(scene);
  addBackdrop(ui, motion);
  // The rig is a local that dies with this function. Callbacks must therefore capture the
  // components it refers to, not the rig itself.
  const MenuRig rig{loader, navigation, settings, motion, options.cosmetics};
  engine::SceneObject& mainScreen = buildMainScreen(ui, rig);
  navigation.mainScreen = mainScreen;
  slideInTagline(scene, mainScreen);
  // The component has an object of its own, so hiding the main screen hides the label without
  // switching off the notice.
  auto& saveNotice = scene.createObject("SaveNotice").addComponent<SaveNotice>();
  saveNotice.label = ui.text("SaveNoticeText", &mainScreen, {{0.5f, 0.0f}, {0.0f, 1862.0f}, {1060.0f, 96.0f}}, "",
                             34.0f, {1.0f, 0.62f, 0.45f, 1.0f});
  // The settings, shop and missions builders fill these in, so they can be read only after those
  // calls.
  engine::SceneObject* resetDialog = nullptr;
  engine::SceneObject* shopDialog = nullptr;
  std::vector<engine::Handle<engine::SceneObject>> missionWindows;
  engine::SceneObject& levels = buildLevelSelect(ui, rig);
  engine::SceneObject& settingsScreen = buildSettingsScreen(ui, rig, resetDialog);
  engine::SceneObject& shop = buildShopScreen(ui, rig, shopDialog);
  engine::SceneObject& collection = buildCollectionScreen(ui, rig);
  engine::SceneObject& missions = buildMissionsScreen(ui, rig, missionWindows);
  // The last two screens are built inside the list; a braced list is evaluated from left to right,
  // so the daily page is made before the quick coins.
  navigation.screens = {levels,     settingsScreen, shop, collection, missions, buildDailyPage(ui, rig),
                        buildQuickCoinsScreen(ui, rig, options.ads)};
  // The pages of rows of panels keep the shower faint behind them.
  addShowerCurtain(scene, {shop, collection, missions});
  navigation.dialogs = {resetDialog, shopDialog};
  navigation.dialogs.insert(navigation.dialogs.end(), missionWindows.begin(), missionWindows.end());
  // Made before the tutorial, so on a first start the tutorial lies over the day's gift.
  engine::SceneObject& daily = buildDailyRewardScreen(ui, rig, opener);
  engine::SceneObject& tutorial = buildTutorialOverlay(ui, rig);
  gate.Tutorial = tutorial;
  // The loading screen is built last, which puts it over everything else, the tutorial included.
  navigation.overlays = {daily, tutorial, buildLoadingScreen(ui, rig)};
  // This must follow the filling of `screens`, since a name not found there does nothing. The null
  // test also keeps a null pointer from being turned into a `std::string`.
  if (options.openScreen) navigation.Open(options.openScreen);
}

}  // namespace blobfall
