/*
 * Builds the play scene's HUD in code and returns a PlayHud of pointers to the parts that the game
 * drives later. The top and bottom bars hang under one root, while the power intro, the continue
 * offer and most banners are made without a parent. Whatever appears at the banner height is also
 * given to one BannerQueue, so the banners do not overlap. Build order matters: the queue needs
 * the quota banner from the top bar, and the light hints need both the queue and the bottom bar's
 * lights. Timed parts are driven by animation clips whose events call back into components.
 */
#include "scenes/play_hud.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/hash.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/blob_types.h"
#include "play/miss_mark.h"
#include "play/multiplier_helper.h"
#include "play/power_intro_finished.h"
#include "play/score_keeper.h"
#include "presentation/banner_queue.h"
#include "presentation/light_hints.h"
#include "presentation/quota_count.h"
#include "presentation/type_mark.h"
#include "services/reward_timer.h"
#include "scenes/menu_widgets.h"
#include "scenes/bonus_game_ui.h"
#include "scenes/ui_factory.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::AnimProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::Vec2;

constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
// Nearly opaque: a blob dragged up behind a band must go behind it, eyes and all, and not
// show through it as a pair of white eyes over the score.
constexpr Color kBand{0.04f, 0.05f, 0.1f, 0.93f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kMuted{0.78f, 0.83f, 1.0f, 0.85f};
/// Where the banners show, canvas units from the top.
constexpr float kBannerY = PlayHud::kBannerY;
constexpr float kRushBannerSeconds = 2.0f;
// Slightly longer than the 1.3 seconds at which the multiplier clip fires EndAnimation, so that
// event falls inside the banner's turn.
constexpr float kMultiplierBannerSeconds = 1.4f;
constexpr float kQuotaBannerSeconds = 2.0f;
constexpr float kHintBannerSeconds = 2.6f;

// The supply label pulses when the supply runs low.
std::shared_ptr<const engine::AnimatorController> warningController() {
  auto c = std::make_shared<engine::AnimatorController>();
  auto pulse = std::make_shared<engine::AnimationClip>();
  // Starts and ends at scale 1, so the label is back at its own size after 0.6 seconds; in between
  // it swings to 1.5, 0.9 and 1.25.
  const AnimationCurve scale{{{0.0f, 1.0f}, {0.12f, 1.5f}, {0.3f, 0.9f}, {0.45f, 1.25f}, {0.6f, 1.0f}}};
  pulse->setCurve("", AnimProperty::LocalScaleX, scale);
  pulse->setCurve("", AnimProperty::LocalScaleY, scale);
  // Idle has no clip, so the label rests until the Warning transition fires; Warning names Idle as
  // its next state, which makes each pulse play once and settle. Code that sets it off must use
  // the same name, as the transition is keyed by its hash.
  c->states = {{"Idle", nullptr, "", {}}, {"Warning", pulse, "Idle", {}}};
  c->transitions = {{"", engine::nameHash("Warning"), "Warning"}};
  return c;
}

// Makes one hidden multiplier banner that runs itself once shown: its clip plays the sound at the
// first frame and calls EndAnimation at 1.3 seconds. The same function serves 2x and 3x, which
// differ only in name, label and colour.
engine::SceneObject& multiplierBanner(UiFactory& ui, const char* name, const char* label,
                                      Color colour) {
  engine::Text& text = ui.text(name, nullptr, {{0.5f, 0.0f}, {0.0f, kBannerY}, {900.0f, 150.0f}}, label, 120.0f, colour, true);
  engine::SceneObject& banner = text.object();
  auto& helper = banner.addComponent<MultiplierHelper>();
  helper.startSound = window::addSound(banner, banner.scene().sounds().clip(engine::Synth::multiplier()));
  helper.parentObj = banner;
  auto clip = window::popClip("", 0.35f, window::reducedMotion(banner.scene()), 1.25f, 0.3f);
  // The clip's events keep this plain pointer. The helper sits on the same object as the animator
  // that plays the clip, so neither should be moved to another object alone.
  MultiplierHelper* h = &helper;
  clip->addEvent(0.0f, [h] { h->PlayStartSound(); });
  clip->addEvent(1.3f, [h] { h->EndAnimation(); });
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Pop", clip, "", {}}};
  banner.addComponent<engine::Animator>().setController(c);
  banner.setActive(false);
  return banner;
}

// A status light of the bottom band: a flat mark the game tints grey while off and bright
// while on, over a short bar of its own colour. Nothing about it is raised, and it takes
// no fingers: it shows, it is not pressed.
engine::SceneObject& indicator(UiFactory& ui, engine::SceneObject* parent, const std::string& name, Vec2 position,
                               Color colour, engine::Shape shape, const char* label) {
  // A mark with a label needs room for its text, so it is 80 units wide; one without is 58.
  const float markSize = label ? 80.0f : 58.0f;
  // Starts in the grey tint, which is the look of a light that is off; the light's own colour goes
  // only to the bar and the label here.
  engine::Image& mark = ui.image(name, parent, {{0.0f, 1.0f}, position, {markSize, markSize}}, ScoreKeeper::kGreyTint, shape);
  mark.raycastTarget = false;
  // One offset suits both mark sizes: the bar spans 47 to 57 units below the centre, while an
  // 80-unit mark ends at 40 and a 58-unit one at 29.
  engine::Image& bar = ui.image("Bar", &mark.object(), {{0.5f, 0.5f}, {0.0f, 52.0f}, {64.0f, 10.0f}}, colour,
                                engine::Shape::Capsule);
  bar.raycastTarget = false;
  if (label) ui.text("Label", &mark.object(), {{0.5f, 0.5f}, {}, {markSize, markSize}}, label, 40.0f, colour, true);
  return mark.object();
}

// A banner of words in the banners' place, hidden until its turn.
engine::SceneObject& hintBanner(UiFactory& ui, const std::string& name, const std::string& words, Color colour) {
  engine::Text& text =
      ui.text(name, nullptr, {{0.5f, 0.0f}, {0.0f, kBannerY + 20.0f}, {760.0f, 150.0f}}, words, 52.0f, colour, true);
  text.object().setActive(false);
  return text.object();
}

// The text for one light's hint; the name becomes the name of the banner object made from it.
struct LightWords {
  std::string name;
  std::string words;
};

// What each light of the bottom band stands for, in the order of the lights below: one colour
// power per blob type, then the rush and the two multipliers.
std::vector<LightWords> lightWords() {
  std::vector<LightWords> words;
  for (const BlobType& type : kBlobTypes) {
    std::string title(type.name);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // Only the title is capitalised: a type named "red" would give the object name "RedPowerHint"
    // but keep "red" in the sentence.
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    const std::string colour(type.name);
    words.push_back({title + "PowerHint", "Lit below: " + colour + " power\nEvery goal takes " + colour});
  }
  words.push_back({"RushHint", "Lit below: the rush\nMisses cost nothing"});
  words.push_back({"Multiplier2xHint", "Lit below: 2x points\nfor a streak of five"});
  words.push_back({"Multiplier3xHint", "Lit below: 3x points\nfor a streak of ten"});
  return words;
}

// The first time each light of the bottom band comes on, a banner says what it shows.
void explainLights(UiFactory& ui, PlayHud& hud) {
  // The hints live on the queue's own object, so the queue must already be in hud, and so must all
  // the lights gathered below.
  auto& hints = hud.banners->object().addComponent<LightHints>();
  std::vector<engine::SceneObject*> lights(hud.powerIcons.begin(), hud.powerIcons.end());
  // This order has to match lightWords: the powers by type, then rush, 2x and 3x. The two lists
  // are paired by index alone, so a light added to only one of them would shift the texts or read
  // past the end of the words.
  lights.insert(lights.end(), {hud.rushIcon, hud.icon2x, hud.icon3x});
  const std::vector<LightWords> words = lightWords();
  for (std::size_t i = 0; i < lights.size(); ++i) {
    engine::SceneObject& banner = hintBanner(ui, words[i].name, words[i].words, kInk);
    // The same banner goes to both: the queue gives it a turn on screen, and the hints tie it to
    // its light.
    hud.banners->add(banner, kHintBannerSeconds);
    hints.add(*lights[i], banner);
  }
}

void buildTopBar(UiFactory& ui, PlayHud& hud) {
  engine::SceneObject* root = hud.root;
  ui.image("TopBand", root, {{0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 250.0f}, {0.5f, 0.0f}}, kBand, engine::Shape::Square);
  // The same point as the score text below, measured from the left edge instead of the middle:
  // half of 1080 is 540. Move the two together.
  hud.scoreAnchor = {540.0f, 100.0f};
  hud.score = &ui.text("Score", root, {{0.5f, 0.0f}, {0.0f, 100.0f}, {500.0f, 120.0f}}, "0", 100.0f, kInk, true);
  menu::blobFace(ui, "SupplyIcon", root, {{0.0f, 0.0f}, {88.0f, 96.0f}, {92.0f, 92.0f}}, {0.45f, 0.85f, 0.55f, 1.0f},
                 {0.6f, 0.3f});
  // Left-aligned beside the blob, so a longer count grows away from it.
  hud.supply = &ui.text("Supply", root, {{0.0f, 0.0f}, {148.0f, 84.0f}, {250.0f, 80.0f}, {0.0f, 0.5f}}, "0", 68.0f, kInk,
                        true);
  hud.supply->alignment = engine::TextAlign::Left;
  ui.text("SupplyCaption", root, {{0.0f, 0.0f}, {150.0f, 146.0f}, {250.0f, 40.0f}, {0.0f, 0.5f}}, "blobs left", 32.0f,
          kMuted).alignment = engine::TextAlign::Left;
  auto& supplyAnim = hud.supply->object().addComponent<engine::Animator>();
  supplyAnim.setController(warningController());
  hud.supplyAnimator = &supplyAnim;

  for (int i = 0; i < 3; ++i) {
    const Vec2 at{790.0f + 95.0f * static_cast<float>(i), 100.0f};
    // Each star is a pair at one spot, with centres at 790, 885 and 980. The lit star is 96 wide
    // over a dark one of 84, so it covers it with 6 units to spare on each side, and lighting a
    // star only means showing the lit one.
    hud.starsUnlit[i] = &ui.image("StarDark" + std::to_string(i + 1), root, {{0.0f, 0.0f}, at, {84.0f, 84.0f}},
                                   {0.3f, 0.3f, 0.38f, 0.9f}, engine::Shape::Star).object();
    hud.starsLit[i] = &ui.image("Star" + std::to_string(i + 1), root, {{0.0f, 0.0f}, at, {96.0f, 96.0f}}, kGold,
                                 engine::Shape::Star).object();
    hud.starsLit[i]->setActive(false);
  }
  // The bar with its count at its right end: what the level asks, as a number too.
  auto& bar = ui.group("Quota", root, {{0.5f, 0.0f}, {-70.0f, 205.0f}, {720.0f, 30.0f}}).addComponent<engine::FillBar>();
  bar.fillColor = {0.45f, 0.9f, 0.55f, 1.0f};
  hud.quota = &bar;
  engine::Text& count = ui.text("QuotaCount", root, {{0.5f, 0.0f}, {375.0f, 205.0f}, {190.0f, 56.0f}, {0.0f, 0.5f}},
                                "0 / 0", 44.0f, kInk, true);
  count.alignment = engine::TextAlign::Left;
  hud.quotaCount = &count.object().addComponent<QuotaCount>();
  // Made with the top bar but shown as a banner: it sits at the banner height and buildPlayHud
  // gives it to the queue, so it must exist before that.
  hud.levelComplete = &ui.text("LevelComplete", root, {{0.5f, 0.0f}, {0.0f, kBannerY}, {900.0f, 100.0f}},
                               "Quota reached!", 80.0f, {0.55f, 1.0f, 0.6f, 1.0f}, true).object();
  hud.levelComplete->setActive(false);
}

void buildBottomBar(UiFactory& ui, PlayHud& hud, const std::array<Color, kBlobTypeCount>& colours) {
  engine::SceneObject* root = hud.root;
  ui.image("BottomBand", root, {{0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 170.0f}, {0.5f, 1.0f}}, kBand, engine::Shape::Square);
  // Captions name the two rows of lights, so they read as what they show.
  ui.text("PowersCaption", root, {{0.0f, 1.0f}, {380.0f, -146.0f}, {640.0f, 36.0f}}, "COLOUR POWERS \u00b7 RUSH", 28.0f,
          kMuted, true);
  // Each caption is centred over its lights: 920 is halfway between 850 and 990, as 380 above is
  // between the first power light at 90 and the rush light at 670.
  ui.text("MultiplierCaption", root, {{0.0f, 1.0f}, {920.0f, -146.0f}, {280.0f, 36.0f}}, "MULTIPLIER", 28.0f, kMuted,
          true);
  for (int type = 0; type < kBlobTypeCount; ++type) {
    // Lights stand 140 units apart, so type 0 is at 90 and type 3 at 510. A fifth type would land
    // at 650, on top of the rush light at 670, so the row must be laid out anew if types are
    // added.
    const Vec2 at{90.0f + 140.0f * static_cast<float>(type), -76.0f};
    hud.powerIcons[type] =
        &indicator(ui, root, "PowerIcon" + std::to_string(type), at, colours[type], TypeMark::shapeFor(type), nullptr);
  }
  hud.rushIcon = &indicator(ui, root, "RushIcon", {670.0f, -76.0f}, {1.0f, 0.55f, 0.2f, 1.0f}, engine::Shape::Star, nullptr);
  hud.icon2x = &indicator(ui, root, "Icon2x", {850.0f, -76.0f}, {0.3f, 0.6f, 1.0f, 1.0f}, engine::Shape::Circle, "2x");
  hud.icon3x = &indicator(ui, root, "Icon3x", {990.0f, -76.0f}, {0.9f, 0.3f, 0.9f, 1.0f}, engine::Shape::Circle, "3x");
}

// The "−2" over a goal after a wrong delivery: it rises a little and fades.
void buildMissMark(UiFactory& ui, PlayHud& hud) {
  // The clip moves only the child text, never this group, so the group's position stays free to be
  // set over a goal without the animation overwriting it.
  engine::SceneObject& mark = ui.group("MissMark", hud.root, {{0.0f, 0.0f}, {}, {220.0f, 110.0f}});
  engine::Text& label = ui.text("Text", &mark, {{0.5f, 0.5f}, {}, {220.0f, 110.0f}}, "", 84.0f, {1.0f, 0.42f, 0.42f, 1.0f}, true);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->setCurve("Text", AnimProperty::LocalPositionY, AnimationCurve{{{0.0f, 20.0f}, {0.9f, -50.0f}}});
  // Full strength up to 0.55 seconds, then gone by 0.9, just as the rise ends.
  clip->setCurve("Text", AnimProperty::Alpha, AnimationCurve{{{0.0f, 1.0f}, {0.55f, 1.0f}, {0.9f, 0.0f}}});
  // Switches the whole mark off right after the fade, so it hides itself and nothing else has to
  // time its end.
  clip->setCurve("", AnimProperty::Active, AnimationCurve{{{0.0f, 1.0f}, {0.9f, 1.0f}, {0.91f, 0.0f}}});
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Rise", clip, "", {}}};
  mark.addComponent<engine::Animator>().setController(c);
  auto& miss = mark.addComponent<MissMark>();
  miss.mark = mark;
  miss.label = label;
  hud.missMark = &miss;
  mark.setActive(false);
}

void buildPowerIntro(UiFactory& ui, PlayHud& hud) {
  engine::Image& dim = ui.image("PowerIntro", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, {0.02f, 0.02f, 0.08f, 0.7f},
                                engine::Shape::Square);
  // The dim layer covers the full reference area and takes the touches that land on it while the
  // intro is up.
  dim.raycastTarget = true;
  engine::SceneObject& overlay = dim.object();
  hud.powerIntroText = &ui.text("PowerText", &overlay, {{0.5f, 0.5f}, {}, {1000.0f, 400.0f}}, "", 80.0f, kGold, true);
  auto& intro = overlay.addComponent<PowerIntroFinished>();
  intro.mText = *hud.powerIntroText;
  intro.sound = window::addSound(overlay, overlay.scene().sounds().clip(engine::Synth::powerIntro()));
  auto clip = window::popClip("", 0.4f, window::reducedMotion(overlay.scene()), 1.2f, 0.3f);
  PowerIntroFinished* p = &intro;
  // The sound comes just after the words appear, and OnFinish at 1.6 seconds ends the intro; both
  // events need the clip to keep running.
  clip->addEvent(0.05f, [p] { p->PlaySound(); });
  clip->addEvent(1.6f, [p] { p->OnFinish(); });
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Intro", clip, "", {}}};
  // The animator is on the text, not the overlay, so the pop scales only the words and the dim
  // layer keeps its size.
  auto& animator = hud.powerIntroText->object().addComponent<engine::Animator>();
  // Unscaled time keeps the clip going while game time is slowed or stopped; on scaled time a
  // stopped game would never reach the OnFinish event.
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(c);
  overlay.setActive(false);
  hud.powerIntro = &overlay;
}

void buildWindows(UiFactory& ui, PlayHud& hud) {
  engine::SceneObject& offer = window::shade(ui, "ContinueOffer", nullptr, 0.55f).object();
  engine::SceneObject& panel = window::panel(ui, "Panel", &offer, {{0.5f, 0.5f}, {}, {900.0f, 820.0f}});
  ui.text("Title", &panel, {{0.5f, 0.0f}, {0.0f, 110.0f}, {800.0f, 110.0f}}, "Out of blobs!", 84.0f, kInk, true);
  ui.text("Body", &panel, {{0.5f, 0.0f}, {0.0f, 250.0f}, {800.0f, 140.0f}},
          "Watch a video for\n5 more blobs?", 54.0f, {0.8f, 0.85f, 1.0f, 1.0f});
  auto& bar = ui.group("OfferTime", &panel, {{0.5f, 0.0f}, {0.0f, 375.0f}, {760.0f, 34.0f}}).addComponent<engine::FillBar>();
  bar.fillColor = kGold;
  // This button and the decline button are made without handlers and passed out through hud;
  // whoever runs the offer has to set them, or a tap does nothing.
  hud.watchButton = &ui.button("WatchButton", &panel, {{0.5f, 1.0f}, {0.0f, -270.0f}, {620.0f, 150.0f}},
                               "Watch video", {0.3f, 0.78f, 0.45f, 1.0f}, nullptr);
  hud.declineButton = &ui.button("Decline", &panel, {{0.5f, 1.0f}, {0.0f, -100.0f}, {520.0f, 120.0f}},
                                 "No thanks", {0.45f, 0.47f, 0.6f, 1.0f}, nullptr);
  // The countdown's tick loops quietly from the moment the offer shows; the count makes it loud.
  auto& tick = window::addSound(offer, offer.scene().sounds().clip(engine::Synth::tick()));
  tick.loop = true;
  tick.volume = 0.0f;
  auto& timer = offer.addComponent<RewardTimer>();
  timer.timeBar = bar;
  RewardTimer* t = &timer;
  auto clip = window::popClip("Panel", 0.4f, window::reducedMotion(offer.scene()));
  // The countdown starts at 0.45 seconds, just after the 0.4 given to the pop, so opening the
  // panel does not eat into the player's time.
  clip->addEvent(0.45f, [t] { t->StartCountDown(); });
  window::playWhenShown(offer, clip);
  hud.rewardTimer = t;
  window::raise(offer);
  hud.continueOffer = &offer;
  // Hidden only after the timer, sound and clip are in place, so the offer is complete the first
  // time it is shown.
  hud.continueOffer->setActive(false);
}

}  // namespace

// The returned struct can be copied freely, but it holds plain pointers to objects in the scene
// and is of use only while those objects live.
PlayHud buildPlayHud(engine::Scene& scene, const std::array<Color, kBlobTypeCount>& colours) {
  UiFactory ui(scene);
  PlayHud hud;
  hud.root = &ui.group("HUDCanvas", nullptr, {{0.5f, 0.5f}, {}, engine::Canvas::kReferenceResolution});
  buildTopBar(ui, hud);
  hud.glurbos = &buildGlurboCount(ui, hud.root, {{0.0f, 0.0f}, {190.0f, 300.0f}, {200.0f, 70.0f}});
  buildBottomBar(ui, hud, colours);
  buildMissMark(ui, hud);
  hud.banner2x = &multiplierBanner(ui, "Banner2x", "2x!", {0.45f, 0.75f, 1.0f, 1.0f});
  hud.banner3x = &multiplierBanner(ui, "Banner3x", "3x!!", {1.0f, 0.45f, 1.0f, 1.0f});
  hud.rushDisplay = &ui.text("RushDisplay", nullptr, {{0.5f, 0.0f}, {0.0f, kBannerY}, {900.0f, 150.0f}}, "RUSH!", 120.0f,
                             {1.0f, 0.6f, 0.2f, 1.0f}, true).object();
  hud.rushDisplay->setActive(false);
  // The banners take turns in one place just under the top bar, clear of the field below.
  hud.banners = &scene.createObject("Banners").addComponent<BannerQueue>();
  // Every banner that shares this place has to be registered with the queue; one shown without it
  // could be drawn over another.
  hud.banners->add(*hud.rushDisplay, kRushBannerSeconds);
  hud.banners->add(*hud.banner3x, kMultiplierBannerSeconds);
  hud.banners->add(*hud.banner2x, kMultiplierBannerSeconds);
  hud.banners->add(*hud.levelComplete, kQuotaBannerSeconds);
  explainLights(ui, hud);
  // Unlike the light hints, this one is tied to no light, so its pointer is kept in hud for the
  // code that decides when to show it.
  hud.glurboHint = &hintBanner(ui, "GlurboHint", "Drag a blob through it\nto pick it up", {0.55f, 1.0f, 0.9f, 1.0f});
  hud.banners->add(*hud.glurboHint, kHintBannerSeconds);
  buildPowerIntro(ui, hud);
  buildWindows(ui, hud);
  return hud;
}

}  // namespace blobfall
