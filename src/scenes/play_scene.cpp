/*
 * Builds a play scene in code: it creates the camera, backdrop and HUD, puts the game's components
 * on one manager object, then joins them by filling in each other's fields. buildPlayRig runs the
 * steps in a fixed order, because the widgets, the components and the end screen must exist before
 * the wiring functions can hand them round. The rig comes back with its goal slots empty.
 * buildPlayScene then fills them from the hand-authored field, while the procedural scene hands
 * the goal creator to its map generator and overrides some starting values.
 */
#include "services/fb_manager.h"
#include "scenes/play_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"
#include "play/blob_types.h"
#include "play/camera_shake.h"
#include "play/coin_creator.h"
#include "play/coin_end.h"
#include "play/delivery_watch.h"
#include "play/goal_creator2.h"
#include "play/miss_mark.h"
#include "play/score_keeper.h"
#include "play/soak_monitor.h"
#include "play/star_manager.h"
#include "play/super_power.h"
#include "presentation/quota_count.h"
#include "presentation/supply_count.h"
#include "presentation/target_frame_rate.h"
#include "play/preference_keys.h"
#include "progress/game_over_manager.h"
#include "progress/main_menu.h"
#include "bonus/claim_prize.h"
#include "bonus/glurbo_creator.h"
#include "progress/pause_menu.h"
#include "services/ad_fail.h"
#include "services/admob_manager.h"
#include "services/reward_timer.h"
#include "scenes/ad_windows.h"
#include "scenes/authored_field.h"
#include "scenes/blob_template.h"
#include "scenes/bonus_game_ui.h"
#include "scenes/bot_factory.h"
#include "scenes/end_screen.h"
#include "scenes/field_templates.h"
#include "scenes/pause_ui.h"
#include "scenes/play_hud.h"
#include "scenes/timed_call.h"

namespace blobfall {
namespace {

using engine::SceneObject;

constexpr float kCameraSize = 11.0f;
// With the size above, the view reaches from 0.5 - 11 = -10.5 up to 0.5 + 11 = 11.5 in world
// units. canvasToWorld computes with the same two constants, so a camera set up differently would
// send the coins to the wrong place.
constexpr float kCameraY = 0.5f;

// The defaults hold when the scene has no preference store: marks shown and shake on.
struct PlayerSettings {
  bool showMarks = true;
  bool cameraShake = true;
};

PlayerSettings readSettings(engine::Scene& scene) {
  PlayerSettings settings;
  if (engine::PreferenceStore* prefs = scene.context().prefs) {
    // The stored flags say what to turn off, so both tests are inverted: 0 means the marks are
    // shown, anything else hides them.
    settings.showMarks = prefs->getInt(keys::kHideShapeMarks) == 0;
    settings.cameraShake = prefs->getInt(keys::kReducedMotion) == 0;
  }
  return settings;
}

SceneObject& addCamera(engine::Scene& scene) {
  SceneObject& object = scene.createObject("Main Camera");
  object.setPosition({0.0f, kCameraY, -10.0f});
  auto& camera = object.addComponent<engine::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.background = {0.09f, 0.1f, 0.19f, 1.0f};
  object.addComponent<engine::CameraRig>();
  return object;
}

// A soft backdrop of large glows so the field does not sit on a flat colour.
void addBackdrop(engine::Scene& scene) {
  const struct { engine::Vec2 at; float size; engine::Color colour; } glows[] = {
      {{-4.0f, 7.0f}, 14.0f, {0.25f, 0.2f, 0.55f, 0.35f}},
      {{5.0f, -2.0f}, 16.0f, {0.1f, 0.3f, 0.5f, 0.3f}},
      {{-3.0f, -8.0f}, 12.0f, {0.35f, 0.15f, 0.4f, 0.3f}},
  };
  for (const auto& glow : glows) {
    SceneObject& object = scene.createObject("Backdrop");
    object.setPosition({glow.at.x, glow.at.y, 0.0f});
    auto& sprite = object.addComponent<engine::SpriteRenderer>();
    sprite.shape = engine::Shape::Glow;
    sprite.size = {glow.size, glow.size};
    sprite.color = glow.colour;
    // Far below the coins' 60 and 61, so the glows stay behind the play.
    sprite.sortingOrder = -10;
  }
}

engine::Prefab makeCoinTemplate() {
  return {"Coin", [](SceneObject& root) {
            auto& rim = root.addComponent<engine::SpriteRenderer>();
            rim.shape = engine::Shape::Circle;
            rim.size = {0.7f, 0.7f};
            rim.color = {0.95f, 0.7f, 0.15f, 1.0f};
            rim.sortingOrder = 60;
            // The face is a child of the coin's root, so it moves with the rim; its order of 61
            // puts the star over the rim's 60.
            SceneObject& face = root.scene().createObject("Face", &root);
            auto& star = face.addComponent<engine::SpriteRenderer>();
            star.shape = engine::Shape::Star;
            star.size = {0.42f, 0.42f};
            star.color = {1.0f, 0.93f, 0.5f, 1.0f};
            star.sortingOrder = 61;
          },
          {1.0f, 1.0f, 1.0f}};
}

std::shared_ptr<const engine::AnimatorController> coinController() {
  auto c = std::make_shared<engine::AnimatorController>();
  // The one state has no clip, so it animates nothing itself; it is there to carry the CoinEnd
  // behaviour.
  c->states = {{"Fly", nullptr, "", {std::make_shared<CoinEnd>()}}};
  return c;
}

// Where on the field the score label sits, so coins fly to the counter.
engine::Vec3 canvasToWorld(engine::Vec2 canvas) {
  // The view is twice the camera size high, 22 units, and is spread over the canvas's reference
  // height; the same factor serves both axes.
  const float unitsPerCanvas = 2.0f * kCameraSize / engine::Canvas::kReferenceResolution.y;
  // Canvas x counts from the left edge and y downwards from the top, so x is shifted by half the
  // width and y is subtracted. The top centre of the canvas becomes (0, 11.5) and the bottom
  // centre (0, -10.5).
  return {(canvas.x - engine::Canvas::kReferenceResolution.x * 0.5f) * unitsPerCanvas,
          kCameraY + kCameraSize - canvas.y * unitsPerCanvas, 0.0f};
}

// The game's components, all on the game manager object.
struct GameComponents {
  // References, not copies: the struct is only a way to pass the components around, and is valid
  // as long as the manager object and its components live.
  SceneObject& manager;
  BlobCreator& creator;
  ScoreKeeper& keeper;
  StarManager& stars;
  CoinCreator& coins;
  CameraShake& shake;
  GoalCreator2& goalCreator;
  SuperPower& power;
  GlurboCreator& glurbos;
};

// Adds the components first and leaves most of the wiring to the wire functions, since many of
// them refer to each other. The HUD has to be built before this, as the glurbo creator takes its
// counter and tap hint from it.
GameComponents addGameComponents(engine::Scene& scene, const PlaySceneOptions& options, const PlayHud& hud) {
  SceneObject& manager = scene.createObject("GameManager");
  auto& creator = manager.addComponent<BlobCreator>();
  auto& keeper = manager.addComponent<ScoreKeeper>();
  auto& stars = manager.addComponent<StarManager>();
  auto& coins = manager.addComponent<CoinCreator>();
  auto& shake = manager.addComponent<CameraShake>();
  auto& goalCreator = manager.addComponent<GoalCreator2>();
  auto& power = manager.addComponent<SuperPower>();
  manager.addComponent<SoakMonitor>();
  manager.addComponent<FBManager>().sdk = options.social.sdk;
  auto& glurbos = manager.addComponent<GlurboCreator>();
  authorGlurboCreator(glurbos, hud.glurbos);
  glurbos.tapHint = hud.glurboHint;
  manager.addComponent<TargetFrameRate>().target = 60;  // back from the menu's calmer rate
  return {.manager = manager,
          .creator = creator,
          .keeper = keeper,
          .stars = stars,
          .coins = coins,
          .shake = shake,
          .goalCreator = goalCreator,
          .power = power,
          .glurbos = glurbos};
}

// The scene's flow, the pause menu and the end-of-level screen.
GameOverManager& addScreens(engine::Scene& scene, const PlaySceneOptions& options, const PlayHud& hud,
                            const GameComponents& game) {
  // The flow comes first because both the pause menu and the end screen take it, and the pause
  // menu comes before the end screen, which is handed its pause button.
  auto& flow = scene.createObject("SceneFlow").addComponent<MainMenu>();
  PauseMenu& pause = buildPauseUi(scene, flow);
  return buildEndScreen(scene, {.scoreKeeper = &game.keeper,
                                .starManager = &game.stars,
                                .flow = &flow,
                                .procedural = options.procedural,
                                .hudCanvas = hud.root,
                                .hudObj = pause.pauseButton.get(),
                                .social = options.social,
                                .glurbos = &game.glurbos});
}

// Both pointers are dereferenced without a check in addAds, so the caller must set them despite
// their null defaults.
struct AdLinks {
  BlobCreator* creator = nullptr;
  GameOverManager* endScreen = nullptr;
  const PlayHud& hud;
};

// The ad manager behind the continue offer, the end screen's interstitial and the bonus video.
void addAds(engine::Scene& scene, SceneObject& manager, const AdUnits& units, const AdLinks& links) {
  // Filled in by buildAdFailWindow through the pointer it is given, so it may be read only after
  // that call.
  engine::Text* failMessage = nullptr;
  AdFail& fail = buildAdFailWindow(scene, nullptr, &failMessage);
  auto& ads = manager.addComponent<AdmobManager>();
  ads.units = units;
  ads.gameOver = *links.endScreen;
  ads.blobCreator = *links.creator;
  ads.adFail = fail;
  ads.adFailMessage = failMessage;
  ads.adReward = links.hud.continueOffer;
  // Read from the end screen at this moment, so buildEndScreen must have run before.
  ads.bonusGame = links.endScreen->BonusGameObj;
  // The links run both ways: the ad manager knows the end screen, and the end screen knows the ad
  // manager. buildPlayRig later reads this field to give the bonus prize the same manager.
  links.endScreen->AdManager = ads;
  links.hud.rewardTimer->adManager = ads;
  // The callbacks hold a reference to the ad manager component, so they must not run once the
  // manager object is gone.
  links.hud.watchButton->onClick = [&ads] { ads.ShowAd(); };
  links.hud.declineButton->onClick = [&ads] { ads.DeclineAd(); };
}

// The spawner: its supply, its blobs' look and sound, and the ads that refill the supply.
void wireSpawner(engine::Scene& scene, const GameComponents& game, const PlayHud& hud, GameOverManager& endScreen,
                 bool showMarks, const AdUnits& ads) {
  BlobCreator& creator = game.creator;
  creator.gameOverObj = endScreen.object();
  // A starting value that others overwrite later: addShowcases for the crowded scene, and the
  // procedural scene once the rig is built.
  creator.BallsLeft = 30;
  hud.supply->object().addComponent<SupplyCount>().blobCreator = creator;
  creator.BallsLeftAnim = hud.supplyAnimator;
  // The drop zone is symmetric about the middle of the field. The procedural scene's reach
  // settings use the same constant, so generated goals are judged against the zone blobs really
  // drop from.
  creator.MinXRange = -kFieldDropRange;
  creator.MaxXRange = kFieldDropRange;
  creator.blobTemplate = makeBlobTemplate(scene.sounds(), showMarks);
  // The fields count from 1 and the blob types from 0, so color_1 is type 0. The goal creator is
  // given the same mapping, which keeps blobs and goals in matching colours.
  creator.color_1 = blobType(0).rgb;
  creator.color_2 = blobType(1).rgb;
  creator.color_3 = blobType(2).rgb;
  creator.color_4 = blobType(3).rgb;
  creator.scoreKeeper = game.keeper;
  auto& pop = game.manager.addComponent<engine::AudioSource>();
  pop.clip = scene.sounds().clip(engine::Synth::coin());
  creator.destroySound = pop;
  // The same object the ad manager receives as adReward, so both work on one continue offer.
  creator.RewardAd = hud.continueOffer;
  addAds(scene, game.manager, ads, {.creator = &creator, .endScreen = &endScreen, .hud = hud});
}

// The score keeper with what it shows and sets off, and the stars it lights.
void wireScore(const GameComponents& game, const PlayHud& hud) {
  ScoreKeeper& keeper = game.keeper;
  keeper.scoreText = hud.score;
  keeper.coinCreator = game.coins;
  keeper._2x = hud.banner2x;
  keeper._3x = hud.banner3x;
  keeper._2xIcon = hud.icon2x;
  keeper._3xIcon = hud.icon3x;
  keeper.superPower = game.power;
  keeper.LevelComplete = hud.levelComplete;
  keeper.cameraShake = game.shake;
  keeper.glurboCreator = game.glurbos;
  // Half of the 30 blobs supplied in wireSpawner, so a player on the hand-made field can lose 15
  // and still meet the quota.
  keeper.BallsNeeded = 15;
  keeper.LevelProgressBar = hud.quota;
  hud.quotaCount->scoreKeeper = keeper;
  keeper.starManager = game.stars;
  // The thresholds rise from star to star, in the order of the HUD's star arrays, whose entry 0 is
  // the first star.
  keeper.star1Score = 100;
  keeper.star2Score = 250;
  keeper.star3Score = 450;

  StarManager& stars = game.stars;
  stars.star1De = hud.starsUnlit[0];
  stars.star2De = hud.starsUnlit[1];
  stars.star3De = hud.starsUnlit[2];
  stars.star1 = hud.starsLit[0];
  stars.star2 = hud.starsLit[1];
  stars.star3 = hud.starsLit[2];
}

// The coins a delivery sends flying to the score label.
void wireCoins(engine::Scene& scene, const GameComponents& game, const PlayHud& hud) {
  CoinCreator& coins = game.coins;
  coins.coinTemplate = makeCoinTemplate();
  SceneObject& collector = scene.createObject("CoinCollector");
  // The collector stands in the world behind the score label, which itself lives on the canvas,
  // hence the conversion.
  collector.setPosition(canvasToWorld(hud.scoreAnchor));
  coins.collectorObject = collector;
  coins.animController = coinController();
  coins.scoreKeeper = game.keeper;
}

// The goals, and the colour powers and the rush that change them.
void wireGoalsAndPowers(const GameComponents& game, const PlayHud& hud) {
  GoalCreator2& goalCreator = game.goalCreator;
  goalCreator.color_1 = blobType(0).rgb;
  goalCreator.color_2 = blobType(1).rgb;
  goalCreator.color_3 = blobType(2).rgb;
  goalCreator.color_4 = blobType(3).rgb;
  goalCreator.blobCreator = game.creator;
  goalCreator.scoreKeeper = game.keeper;
  goalCreator.missMark = *hud.missMark;

  SuperPower& power = game.power;
  power.PowerIntroObj = hud.powerIntro;
  // Icons and texts are looked up by the type numbers the power component itself holds, so each
  // number must be a valid index into the HUD's icons, from 0 to kBlobTypeCount - 1.
  power.BlueIcon = hud.powerIcons[power.BlueType];
  power.YellowIcon = hud.powerIcons[power.YellowType];
  power.GreenIcon = hud.powerIcons[power.GreenType];
  power.RedIcon = hud.powerIcons[power.RedType];
  power.BluePowerText = blobType(power.BlueType).powerText;
  power.YellowPowerText = blobType(power.YellowType).powerText;
  power.GreenPowerText = blobType(power.GreenType).powerText;
  power.RedPowerText = blobType(power.RedType).powerText;
  power.RushIcon = hud.rushIcon;
  power.RushPowerDisplay = hud.rushDisplay;
  power.blobCreator = game.creator;
  power.goalCreator = goalCreator;
  power.scoreKeeper = game.keeper;
}

// The stress scene's endless crowd, and the showcases' power or rush a second in.
void addShowcases(const GameComponents& game, const PlaySceneOptions& options) {
  if (options.crowded) {
    game.creator.BallsLeft = 1000000;
    game.creator.mostInPlay = options.crowdBlobs;
    // One second past five minutes (300 seconds), so the level starts in its late stage.
    game.creator.setTimer(301.0f);
  }
  // A negative type means no power was asked for; type 0 is a real one.
  if (options.showcasePower < 0 && !options.showcaseRush) return;
  auto& showcase = game.manager.addComponent<TimedCall>();
  ScoreKeeper& keeper = game.keeper;
  // Copied so the delayed call does not depend on the options, which may be gone by the time it
  // runs. If both showcases are asked for, the rush wins.
  const int type = options.showcasePower;
  if (options.showcaseRush)
    showcase.call = [&keeper] { keeper.ActivateRush(); };
  else
    showcase.call = [&keeper, type] { keeper.ActivateSuperPower(type); };
}

}  // namespace

PlayRig buildPlayRig(engine::Scene& scene, const PlaySceneOptions& options) {
  const PlayerSettings settings = readSettings(scene);
  SceneObject& cameraObject = addCamera(scene);
  addBackdrop(scene);
  const PlayHud hud = buildPlayHud(scene, blobColours());
  const GameComponents game = addGameComponents(scene, options, hud);
  GameOverManager& endScreen = addScreens(scene, options, hud, game);
  wireSpawner(scene, game, hud, endScreen, settings.showMarks, options.ads);
  wireScore(game, hud);
  wireCoins(scene, game, hud);
  game.shake.VirtualCamera = cameraObject.getComponent<engine::CameraRig>();
  game.shake.enabledByPlayer = settings.cameraShake;
  wireGoalsAndPowers(game, hud);
  // Has to follow wireSpawner, which sets the supply to 30 and would otherwise undo the crowded
  // scene's 1000000.
  addShowcases(game, options);
  SceneObject& manager = game.manager;
  BlobCreator& creator = game.creator;
  GoalCreator2& goalCreator = game.goalCreator;
  auto& watch = manager.addComponent<DeliveryWatch>();
  watch.blobCreator = creator;
  watch.goalCreator = goalCreator;
  // Without a bot factory nothing is added. The bot gets the offer's two buttons as well as the
  // spawner and the goals.
  if (options.bots)
    options.bots->addPlayBot({.manager = manager, .blobCreator = creator, .goalCreator = goalCreator,
                              .declineButton = *hud.declineButton, .watchButton = *hud.watchButton});
  // The bonus prize's video comes from the end screen's ad manager.
  if (auto* claim = endScreen.object().getComponentInChildren<ClaimPrize>()) claim->adManager = endScreen.AdManager;
  return {.scene = &scene,
          .manager = &manager,
          .blobCreator = &creator,
          .scoreKeeper = &game.keeper,
          .goalCreator = &goalCreator,
          .superPower = &game.power,
          .showMarks = settings.showMarks,
          .hud = hud,
          .gameOver = &endScreen};
}

// Adds the field after the rig, because the field needs the player's marks setting and the goal
// creator's four slots need the goals the field returns.
void buildPlayScene(engine::Scene& scene, const PlaySceneOptions& options) {
  const PlayRig rig = buildPlayRig(scene, options);
  const auto goals = buildAuthoredField(scene, rig.showMarks);
  rig.goalCreator->goal_1 = goals[0];
  rig.goalCreator->goal_2 = goals[1];
  rig.goalCreator->goal_3 = goals[2];
  rig.goalCreator->goal_4 = goals[3];
}

}  // namespace blobfall
