/*
 * Assembles the end-of-level screen in one go while the scene is built, then leaves it inactive.
 * buildEndScreen makes the dimmed root and its GameOverManager first, because the build functions
 * hang their parts under the root or its panel and store handles to them in the manager's fields.
 * Pieces for a win and for a loss are both made, some in the same spot, and the manager picks
 * between them later. Button and timeline callbacks hold plain pointers to the manager, the flow
 * and the windows, so those objects must live as long as the screen does.
 */
#include "scenes/end_screen.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/buy_item.h"
#include "meta/cosmetics.h"
#include "play/blob_types.h"
#include "play/control_names.h"
#include "play/score_keeper.h"
#include "play/star_manager.h"
#include "progress/game_over_manager.h"
#include "progress/main_menu.h"
#include "scenes/bonus_game_ui.h"
#include "scenes/ui_factory.h"
#include "services/rate_us.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;
namespace w = window;

// Both colours come from the blob types, so the drawn characters follow a change made there. The
// mouth covers below use the same constants, which is what lets them vanish into the body.
constexpr Color kBlobBlue = blobType(0).colour();
constexpr Color kBlobGreen = blobType(2).colour();
constexpr Color kEyeWhite{0.97f, 0.97f, 1.0f, 1.0f};
constexpr Color kPupil{0.08f, 0.08f, 0.14f, 1.0f};
constexpr Color kBonusPurple{0.6f, 0.38f, 0.95f, 1.0f};
/// The reward and rating windows all but hide the screen under them, whose buttons would
/// otherwise show around the window's edges and look pressable.
constexpr float kWindowShade = 0.9f;
/// Seconds between the ticks of the count-up's loop.
constexpr float kTickSpacing = 0.07f;

// Works on a copy of the tick, because resizing the clip that the bank handed out would change it
// for its other users too.
engine::AudioClipPtr tickLoop(engine::SoundBank& sounds) {
  auto clip = std::make_shared<engine::AudioClip>(*sounds.clip(engine::Synth::tick()));
  clip->name = "tickLoop";
  // The new length is the spacing itself: a shorter tick is padded with silence and a longer one
  // is cut. Played in a loop, 0.07 seconds a pass gives about 14 ticks a second.
  clip->samples.resize(static_cast<std::size_t>(kTickSpacing * engine::AudioClip::kSampleRate));
  return clip;
}

// The two titles share one place and both start inactive, so just one of them may be switched on
// for a result.
void buildTitles(UiFactory& ui, SceneObject& panel, GameOverManager& m) {
  // The pivot sits on the band's top edge, so the band reaches from 40 to 192 below the panel's
  // top. Its middle, 116, then lies behind the titles, which are centred at 115.
  ui.image("TitleBand", &panel, fromTop({0.0f, 40.0f}, {880.0f, 152.0f}), w::kInset).rectTransform().pivot = {0.5f, 0.0f};
  m.LevelPassedTitle = ui.text("LevelPassedTitle", &panel, fromTop({0.0f, 115.0f}, {860.0f, 130.0f}), "Level passed!",
                               96.0f, w::kGold, true).object();
  m.LevelFailedTitle = ui.text("LevelFailedTitle", &panel, fromTop({0.0f, 115.0f}, {860.0f, 130.0f}), "Level failed",
                               96.0f, w::kCoral, true).object();
  m.LevelPassedTitle->setActive(false);
  m.LevelFailedTitle->setActive(false);
}

// Each star lies exactly over a dark slot of the same size. The slots appear together with the
// group, and a star covers its slot once it is activated itself, so a star needs both its own
// object and the group active to be seen.
void buildStars(UiFactory& ui, SceneObject& panel, GameOverManager& m) {
  SceneObject& group = ui.group("Stars", &panel, fromTop({0.0f, 350.0f}, {900.0f, 260.0f}));
  const Vec2 places[] = {{-250.0f, 30.0f}, {0.0f, -10.0f}, {250.0f, 30.0f}};
  const float sizes[] = {180.0f, 236.0f, 180.0f};
  // Pointers to the manager's three handles let the loop fill Star1 to Star3 by index; the order
  // must match that of the places, left to right.
  engine::Handle<SceneObject>* stars[] = {&m.Star1, &m.Star2, &m.Star3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const UiPlace place{{0.5f, 0.5f}, places[i], {sizes[i], sizes[i]}};
    ui.image("StarSlot" + n, &group, place, w::kStarSlot, Shape::Star);
    SceneObject& star = ui.image("Star" + n, &group, place, w::kGold, Shape::Star).object();
    // The last argument grows by 0.12 from star to star (1.0, 1.12, 1.24), so the three dings do
    // not sound alike. The source must exist before the clip below, whose event captures it.
    engine::AudioSource* ding =
        &w::addSound(star, star.scene().sounds().clip(engine::Synth::coin()), 1.0f + 0.12f * static_cast<float>(i));
    auto pop = w::popClip("", 0.35f, w::reducedMotion(m.scene()));
    // The sound hangs on the first moment of the star's own pop, so activating the star is enough
    // to start both together. The captured source sits on that same star and lives as long as it.
    pop->addEvent(0.0f, [ding] { ding->play(); });
    w::playWhenShown(star, pop);
    star.setActive(false);
    *stars[i] = star;
  }
  m.starsObj = group;
  group.setActive(false);
}

// A sad blob with a tear, in place of the stars on a lost level.
void buildSadBlob(UiFactory& ui, SceneObject& panel, GameOverManager& m) {
  SceneObject& blob = ui.group("LevelFailedCharacter", &panel, fromTop({0.0f, 350.0f}, {300.0f, 300.0f}));
  const UiPlace centre{{0.5f, 0.5f}, {}, {}};
  // Parts differ in position and size but keep the anchor in the middle of the group, so their
  // offsets are measured from the blob's centre, with y growing downwards.
  auto part = [&](const char* name, Vec2 position, Vec2 size, Color colour, Shape shape) {
    UiPlace place = centre;
    place.position = position;
    place.size = size;
    ui.image(name, &blob, place, colour, shape);
  };
  // The order of the parts is their drawing order, later ones on top. The puddle spans 99 to 145
  // below the centre while the body ends at 118, so its lower edge shows under the blob.
  part("Puddle", {0.0f, 122.0f}, {250.0f, 46.0f}, {0.0f, 0.0f, 0.05f, 0.35f}, Shape::Circle);
  part("Body", {}, {250.0f, 236.0f}, kBlobBlue, Shape::Circle);
  part("Shine", {-62.0f, -62.0f}, {54.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.35f}, Shape::Circle);
  // The sign mirrors one eye into two. Pupils sit a little further in (42 against 46) and lower (0
  // against -14) than the eyes, which makes the blob look down.
  for (float side : {-1.0f, 1.0f}) {
    part("Eye", {46.0f * side, -14.0f}, {62.0f, 62.0f}, kEyeWhite, Shape::Circle);
    part("Pupil", {42.0f * side, 0.0f}, {28.0f, 28.0f}, kPupil, Shape::Circle);
  }
  // The frown is the upper half of a ring: the ring spans 28 to 92, and the body-coloured cover
  // after it hides 60 to 92. The cover must come second and keep the body's colour.
  part("Frown", {0.0f, 60.0f}, {92.0f, 64.0f}, kPupil, Shape::Ring);
  part("FrownCover", {0.0f, 76.0f}, {104.0f, 32.0f}, kBlobBlue, Shape::Square);
  part("TearTip", {-50.0f, 36.0f}, {22.0f, 24.0f}, {0.7f, 0.9f, 1.0f, 1.0f}, Shape::Triangle);
  part("Tear", {-50.0f, 50.0f}, {26.0f, 26.0f}, {0.7f, 0.9f, 1.0f, 1.0f}, Shape::Circle);
  m.LevelFailedCharacter = blob;
  blob.setActive(false);
}

// The score and the next level's number start as placeholders and are reached through the
// manager's handles. The next-level row is left active while the missing text is off; both are
// placed at 790, so showing the text means hiding the row.
void buildScore(UiFactory& ui, SceneObject& panel, GameOverManager& m) {
  ui.text("ScoreCaption", &panel, fromTop({0.0f, 535.0f}, {600.0f, 60.0f}), "SCORE", 46.0f, w::kMuted, true);
  m.finalScoreText = ui.text("FinalScore", &panel, fromTop({0.0f, 635.0f}, {800.0f, 160.0f}), "0", 150.0f, w::kInk, true);
  SceneObject& row = ui.group("NextLevelRow", &panel, fromTop({0.0f, 790.0f}, {620.0f, 112.0f}));
  const UiPlace middle{{0.5f, 0.5f}, {}, {620.0f, 112.0f}};
  ui.image("NextLevelPill", &row, middle, w::kInset);
  // Measured from the row's centre, the caption takes -290 to 70 and the number 80 to 280, so they
  // stay apart and inside the pill, which ends at 310 on either side.
  ui.text("NextLevelCaption", &row, {{0.5f, 0.5f}, {-110.0f, 0.0f}, {360.0f, 90.0f}}, "Next level", 54.0f, w::kMuted, true);
  m.nextLevelName =
      ui.text("NextLevelNumber", &row, {{0.5f, 0.5f}, {180.0f, 0.0f}, {200.0f, 100.0f}}, "1", 72.0f, w::kGold, true);
  m.NextLevelRow = row;
  // A lost level says in the row's place what it lacked.
  engine::Text& missing =
      ui.text("MissingText", &panel, fromTop({0.0f, 790.0f}, {880.0f, 120.0f}), "", 46.0f, w::kCoral, true);
  missing.object().setActive(false);
  m.missingText = missing;
}

void buildBonusButton(UiFactory& ui, SceneObject& panel, GameOverManager& m) {
  GameOverManager* screen = &m;
  engine::Button& bonus = w::button(ui, kBonusButton, &panel, fromTop({0.0f, 950.0f}, {620.0f, 136.0f}), "Bonus game",
                                    kBonusPurple, [screen] {
                                      if (screen->ended()) screen->ShouldOpenBonusGame();
                                    });
  SceneObject* b = &bonus.object();
  // The gift's parts are anchored to the button's left edge, so their x counts from there and not
  // from the middle as the label's does.
  const UiPlace left{{0.0f, 0.5f}, {}, {}};
  auto part = [&](const char* name, Vec2 position, Vec2 size, Color colour, Shape shape) -> engine::Image& {
    UiPlace place = left;
    place.position = position;
    place.size = size;
    return ui.image(name, b, place, colour, shape);
  };
  // Near the left edge, clear of the centred label.
  constexpr float kGiftX = 62.0f;
  // The lid is the widest part and spans 16 to 108 from the left edge. The ribbon is made last so
  // that it crosses both lid and box: it runs from -38 to 46, and they run from -37 to 43.
  m.BonusBtnImg1 = part("GiftBox", {kGiftX, 14.0f}, {76.0f, 58.0f}, w::kGold, Shape::Square);
  m.BonusBtnImg2 = part("GiftLid", {kGiftX, -24.0f}, {92.0f, 26.0f}, w::kOrange, Shape::RoundedRect);
  m.BonusBtnImg3 = part("GiftRibbon", {kGiftX, 4.0f}, {18.0f, 84.0f}, w::kCoral, Shape::Square);
  m.BonusBtn = bonus;
}

// The flow pointer is used at tap time without a check, so links.flow must be set. The flag and
// the pointer are copied into locals so that no callback refers to links after the build.
void buildButtons(UiFactory& ui, SceneObject& panel, GameOverManager& m, const EndScreenLinks& links) {
  GameOverManager* screen = &m;
  MainMenu* flow = links.flow;
  const bool procedural = links.procedural;
  // Until the results are up the controls take no taps: an interstitial comes first, and the
  // timeline that shows them waits for it to close. A window over the screen needs no guard
  // here: the engine gives a finger to the topmost control only.
  auto guarded = [screen](auto call) {
    // Wraps an action in a new callback that asks ended() at each tap, not when the button is
    // built. An early tap is dropped and not kept for later.
    return [screen, call] {
      if (screen->ended()) call();
    };
  };
  // After a win the level has moved on already; a retry plays the won level again.
  w::button(ui, kRestartButton, &panel, fromTop({-330.0f, 1150.0f}, {240.0f, 152.0f}), "Retry", w::kOrange,
            guarded([screen, flow] {
              // Has to run before Restart, which would otherwise start the level that the win
              // moved on to. It is called after a loss as well.
              screen->ReplayWonLevel();
              flow->Restart();
            }));
  // The three buttons span -450 to -210, -170 to 170 and 210 to 450 from the panel's centre: gaps
  // of 40 between them and 30 left at each side of the 960 wide panel.
  m.NextLevelBtn = w::button(ui, kNextLevelButton, &panel, fromTop({0.0f, 1150.0f}, {340.0f, 152.0f}), "Next", w::kGreen,
                             guarded([flow, procedural] {
                               if (procedural)
                                 flow->NextLevelProcedural();
                               else
                                 flow->NextLevel();
                             }));
  m.NextLevelBtn->fontSize = 72.0f;
  w::button(ui, "MenuButton", &panel, fromTop({330.0f, 1150.0f}, {240.0f, 152.0f}), "Menu", w::kBlue,
            guarded([flow] { flow->GoToMenu(); }));
}

// A blob wearing the reward glasses.
void buildGlassesBlob(UiFactory& ui, SceneObject& parent) {
  SceneObject& blob = ui.group("GlassesBlob", &parent, fromTop({0.0f, 400.0f}, {300.0f, 300.0f}));
  auto part = [&](const char* name, Vec2 position, Vec2 size, Color colour, Shape shape) {
    ui.image(name, &blob, {{0.5f, 0.5f}, position, size}, colour, shape);
  };
  constexpr Color kFrame{0.12f, 0.12f, 0.18f, 1.0f};
  part("Body", {}, {270.0f, 256.0f}, kBlobGreen, Shape::Circle);
  part("Shine", {-68.0f, -70.0f}, {58.0f, 42.0f}, {1.0f, 1.0f, 1.0f, 0.35f}, Shape::Circle);
  // The reverse of the frown: the ring spans 51 to 101 and the cover hides it down to 75, so the
  // lower arc is left as a smile.
  part("Smile", {0.0f, 76.0f}, {80.0f, 50.0f}, kPupil, Shape::Ring);
  part("SmileCover", {0.0f, 62.0f}, {100.0f, 26.0f}, kBlobGreen, Shape::Square);
  // Within a side the translucent lens goes over eye and pupil, and the frame over the lens.
  // Frames 118 wide centred at 58 reach just past the middle, so the two rims meet there under the
  // bridge.
  for (float side : {-1.0f, 1.0f}) {
    part("Eye", {58.0f * side, -20.0f}, {58.0f, 58.0f}, kEyeWhite, Shape::Circle);
    part("Pupil", {58.0f * side, -16.0f}, {26.0f, 26.0f}, kPupil, Shape::Circle);
    part("Lens", {58.0f * side, -20.0f}, {104.0f, 104.0f}, {0.75f, 0.9f, 1.0f, 0.35f}, Shape::Circle);
    part("Frame", {58.0f * side, -20.0f}, {118.0f, 118.0f}, kFrame, Shape::Ring);
    part("Temple", {124.0f * side, -30.0f}, {30.0f, 12.0f}, kFrame, Shape::Square);
  }
  part("Bridge", {0.0f, -28.0f}, {24.0f, 12.0f}, kFrame, Shape::Square);
}

// Hangs under the root and not the panel, so its shade covers the whole screen with all its
// buttons. The window starts inactive and is reached through RewardObject.
void buildRewardWindow(UiFactory& ui, SceneObject& root, GameOverManager& m) {
  SceneObject& window = w::shade(ui, "RewardWindow", &root, kWindowShade).object();
  SceneObject& panel = w::panel(ui, "Panel", &window, {{0.5f, 0.5f}, {0.0f, -40.0f}, {860.0f, 1140.0f}});
  ui.text("Title", &panel, fromTop({0.0f, 110.0f}, {800.0f, 110.0f}), "A gift for you!", 84.0f, w::kGold, true);
  buildGlassesBlob(ui, panel);
  ui.text("ItemName", &panel, fromTop({0.0f, 650.0f}, {800.0f, 90.0f}), "Nerd glasses", 66.0f, w::kInk, true);
  ui.text("Body", &panel, fromTop({0.0f, 735.0f}, {800.0f, 70.0f}), "Your blobs wear them from now on", 44.0f, w::kMuted);
  GameOverManager* screen = &m;
  SceneObject* shownWindow = &window;
  // Claim and No thanks both end here, so the manager hears that the gift is dealt with whichever
  // is tapped. A new way out of the window must call this too.
  auto close = [screen, shownWindow] {
    shownWindow->setActive(false);
    screen->RewardedItemComplete();
  };
  engine::Button& claim = w::button(ui, kRewardClaimButton, &panel, fromTop({0.0f, 880.0f}, {520.0f, 144.0f}), "Claim",
                                    w::kGreen, nullptr);
  // The button is made with no action, because its action needs this component, and the component
  // needs the button's object to sit on.
  auto& item = claim.object().addComponent<BuyItem>();
  item.Item = std::string(kWinnersGlasses);
  item.BannerNeeded = false;
  w::addSound(claim.object(), claim.object().scene().sounds().clip(engine::Synth::coin()));
  BuyItem* reward = &item;
  claim.onClick = [reward, close] {
    reward->RewardItem("Glasses");
    close();
  };
  engine::Button& later = w::button(ui, kRewardCloseButton, &panel, fromTop({0.0f, 1030.0f}, {360.0f, 96.0f}),
                                    "No thanks", w::kGrey, close);
  later.fontSize = 46.0f;
  w::playWhenShown(window, w::popClip("Panel", 0.4f, w::reducedMotion(m.scene())));
  m.RewardObject = window;
  window.setActive(false);
}

// Unlike the reward window, this one reports nothing back to the manager: both buttons just hide
// it. The five stars are plain images and take no taps.
void buildRateWindow(UiFactory& ui, SceneObject& root, GameOverManager& m, const SocialLinks& social) {
  SceneObject& window = w::shade(ui, "RateUsWindow", &root, kWindowShade).object();
  SceneObject& panel = w::panel(ui, "Panel", &window, {{0.5f, 0.5f}, {}, {820.0f, 760.0f}});
  ui.text("Title", &panel, fromTop({0.0f, 120.0f}, {780.0f, 110.0f}), "Enjoying Blobfall?", 76.0f, w::kInk, true);
  for (int i = 0; i < 5; ++i)
    ui.image("RateStar" + std::to_string(i + 1), &panel,
             fromTop({-260.0f + 130.0f * static_cast<float>(i), 290.0f}, {112.0f, 112.0f}), w::kGold, Shape::Star);
  ui.text("Body", &panel, fromTop({0.0f, 450.0f}, {780.0f, 130.0f}), "A rating helps other players\nfind the game",
          46.0f, w::kMuted);
  SceneObject* shownWindow = &window;
  engine::Button& rate = w::button(ui, "RateButton", &panel, fromTop({-190.0f, 640.0f}, {340.0f, 136.0f}), "Rate",
                                   w::kGreen, nullptr);
  auto& rateUs = rate.object().addComponent<RateUs>();
  rateUs.opener = social.urlOpener;
  rateUs.packageId = social.packageId;
  // The link is captured by the component's address; the component sits on the button itself, so
  // it lasts as long as the callback.
  rate.onClick = [link = &rateUs, shownWindow] {
    link->Rate();
    shownWindow->setActive(false);
  };
  w::button(ui, kRateLaterButton, &panel, fromTop({190.0f, 640.0f}, {340.0f, 136.0f}), "Later", w::kGrey,
            [shownWindow] { shownWindow->setActive(false); });
  w::playWhenShown(window, w::popClip("Panel", 0.4f, w::reducedMotion(m.scene())));
  m.RateUsObj = window;
  window.setActive(false);
}

// The screen's timeline: the shade fades in and the panel pops, then the results, the stars
// one by one, the count-up, and last the windows that may follow. It runs on game time, so
// it waits while the interstitial that the screen's start may show (or a failure window)
// holds the game, and the results come when the player can see them.
std::shared_ptr<engine::AnimationClip> timeline(GameOverManager& m) {
  auto clip = w::popClip("Panel", 0.45f, w::reducedMotion(m.scene()));
  // The shade's fade ends at 0.72, the opacity that buildEndScreen gives the root; change the two
  // together, or the screen settles at another darkness than it was built with.
  clip->setCurve("", engine::AnimProperty::Alpha, engine::AnimationCurve::linear(0.0f, 0.0f, 0.35f, 0.72f));
  GameOverManager* s = &m;
  clip->addEvent(0.0f, [s] { s->DisableHUD(); });
  clip->addEvent(0.05f, [s] { s->GameOver2(); });
  clip->addEvent(0.1f, [s] { s->PlayGhostEntrance(); });
  // The clip has no branches, so its events fire after a loss too and the manager's methods must
  // decide whether there is a star to show. Steps of 0.35 seconds match the length of a star's
  // pop, so one ends as the next begins.
  clip->addEvent(0.65f, [s] { s->ActivateStar1(); });
  clip->addEvent(1.0f, [s] { s->ActivateStar2(); });
  clip->addEvent(1.35f, [s] { s->ActivateStar3(); });
  clip->addEvent(1.7f, [s] { s->ScoreCounter(); });
  // Leaves 2.2 seconds for the count-up that starts at 1.7. The gift is asked for before the
  // rating, so the rating step can take account of it.
  clip->addEvent(3.9f, [s] { s->ShouldRewardItem(); });
  clip->addEvent(4.0f, [s] { s->ShouldRate(); });
  return clip;
}

}  // namespace

GameOverManager& buildEndScreen(engine::Scene& scene, const EndScreenLinks& links) {
  UiFactory ui(scene);
  SceneObject& root = w::shade(ui, "GameOver", nullptr, 0.72f).object();
  auto& m = root.addComponent<GameOverManager>();
  // This source gets no clip; the loop and end sounds of the count-up are given to the manager as
  // separate fields.
  w::addSound(root, nullptr);
  m.ScoreCounterLoopClip = tickLoop(scene.sounds());
  m.ScoreCounterEndClip = scene.sounds().clip(engine::Synth::chime());
  // The whoosh has a child object and a source of its own, apart from the one on the root that
  // serves the count-up.
  SceneObject& ghost = scene.createObject("GhostWosh", &root);
  m.GhostWoshSound = w::addSound(ghost, scene.sounds().clip(engine::Synth::whoosh()));
  m.scoreKeeper = links.scoreKeeper;
  m.starManager = links.starManager;
  m.HUDCanvas = links.hudCanvas;
  m.HUDObj = links.hudObj;
  m.proceduralLevel = links.procedural;

  SceneObject& panel = w::panel(ui, "Panel", &root, {{0.5f, 0.5f}, {0.0f, -20.0f}, {960.0f, 1300.0f}});
  buildTitles(ui, panel, m);
  buildStars(ui, panel, m);
  buildSadBlob(ui, panel, m);
  buildScore(ui, panel, m);
  buildBonusButton(ui, panel, m);
  buildButtons(ui, panel, m, links);
  // The bonus game is added after the panel and before the two windows, so it covers the results
  // while the gift and the rating can still lie over it.
  if (links.glurbos) buildBonusGame(ui, root, m, *links.glurbos);
  buildRewardWindow(ui, root, m);
  buildRateWindow(ui, root, m, links.social);
  // This mode is what ties the timeline to game time; on unscaled time the stars and the count
  // would run on behind whatever holds the game.
  w::playWhenShown(root, timeline(m)).updateMode = engine::AnimatorUpdateMode::Scaled;
  w::raise(root);
  root.setActive(false);
  return m;
}

}  // namespace blobfall
