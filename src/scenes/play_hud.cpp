#include "scenes/play_hud.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/hash.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/multiplier_helper.h"
#include "play/power_intro_finished.h"
#include "play/score_keeper.h"
#include "presentation/type_mark.h"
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
constexpr Color kBand{0.04f, 0.05f, 0.1f, 0.55f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

// The supply label pulses when the supply runs low.
std::shared_ptr<const engine::AnimatorController> warningController() {
  auto c = std::make_shared<engine::AnimatorController>();
  auto pulse = std::make_shared<engine::AnimationClip>();
  const AnimationCurve scale{{{0.0f, 1.0f}, {0.12f, 1.5f}, {0.3f, 0.9f}, {0.45f, 1.25f}, {0.6f, 1.0f}}};
  pulse->setCurve("", AnimProperty::LocalScaleX, scale);
  pulse->setCurve("", AnimProperty::LocalScaleY, scale);
  c->states = {{"Idle", nullptr, "", {}}, {"Warning", pulse, "Idle", {}}};
  c->transitions = {{"", engine::nameHash("Warning"), "Warning"}};
  return c;
}

engine::SceneObject& multiplierBanner(UiFactory& ui, const char* name, const char* label,
                                      Color colour) {
  engine::Text& text = ui.text(name, nullptr, {{0.5f, 0.0f}, {0.0f, 560.0f}, {900.0f, 200.0f}}, label, 150.0f, colour, true);
  engine::SceneObject& banner = text.object();
  auto& helper = banner.addComponent<MultiplierHelper>();
  helper.startSound = window::addSound(banner, engine::Synth::multiplier());
  helper.parentObj = banner;
  auto clip = window::popClip("", 0.35f, window::reducedMotion(banner.scene()), 1.25f, 0.3f);
  MultiplierHelper* h = &helper;
  clip->addEvent(0.0f, [h] { h->PlayStartSound(); });
  clip->addEvent(1.3f, [h] { h->EndAnimation(); });
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Pop", clip, "", {}}};
  banner.addComponent<engine::Animator>().setController(c);
  banner.setActive(false);
  return banner;
}

engine::SceneObject& iconWithLabel(UiFactory& ui, engine::SceneObject* parent, const std::string& name, Vec2 position,
                                   Color colour, engine::Shape shape, const char* label) {
  engine::Image& icon = ui.image(name, parent, {{0.0f, 1.0f}, position, {118.0f, 118.0f}}, ScoreKeeper::kGreyTint,
                                 engine::Shape::Circle);
  engine::Image& face = ui.image("Face", &icon.object(), {{0.5f, 0.5f}, {}, {92.0f, 92.0f}}, colour, shape);
  face.raycastTarget = false;
  if (label) ui.text("Label", &icon.object(), {{0.5f, 0.5f}, {}, {118.0f, 118.0f}}, label, 54.0f, kInk, true);
  return icon.object();
}

void buildTopBar(UiFactory& ui, PlayHud& hud) {
  engine::SceneObject* root = hud.root;
  ui.image("TopBand", root, {{0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 250.0f}, {0.5f, 0.0f}}, kBand, engine::Shape::Square);
  hud.scoreAnchor = {540.0f, 100.0f};
  hud.score = &ui.text("Score", root, {{0.5f, 0.0f}, {0.0f, 100.0f}, {500.0f, 120.0f}}, "0", 100.0f, kInk, true);
  ui.image("SupplyIcon", root, {{0.0f, 0.0f}, {90.0f, 100.0f}, {86.0f, 86.0f}}, {0.45f, 0.85f, 0.55f, 1.0f},
           engine::Shape::Circle);
  hud.supply = &ui.text("Supply", root, {{0.0f, 0.0f}, {205.0f, 100.0f}, {140.0f, 100.0f}}, "0", 76.0f, kInk, true);
  auto& supplyAnim = hud.supply->object().addComponent<engine::Animator>();
  supplyAnim.setController(warningController());
  hud.supplyAnimator = &supplyAnim;

  for (int i = 0; i < 3; ++i) {
    const Vec2 at{790.0f + 95.0f * static_cast<float>(i), 100.0f};
    hud.starsUnlit[i] = &ui.image("StarDark" + std::to_string(i + 1), root, {{0.0f, 0.0f}, at, {84.0f, 84.0f}},
                                   {0.3f, 0.3f, 0.38f, 0.9f}, engine::Shape::Star).object();
    hud.starsLit[i] = &ui.image("Star" + std::to_string(i + 1), root, {{0.0f, 0.0f}, at, {96.0f, 96.0f}}, kGold,
                                 engine::Shape::Star).object();
    hud.starsLit[i]->setActive(false);
  }
  auto& bar = ui.group("Quota", root, {{0.5f, 0.0f}, {0.0f, 205.0f}, {860.0f, 30.0f}}).addComponent<engine::FillBar>();
  bar.fillColor = {0.45f, 0.9f, 0.55f, 1.0f};
  hud.quota = &bar;
  hud.levelComplete = &ui.text("LevelComplete", root, {{0.5f, 0.0f}, {0.0f, 272.0f}, {700.0f, 60.0f}},
                               "Quota reached!", 44.0f, {0.55f, 1.0f, 0.6f, 1.0f}, true).object();
  hud.levelComplete->setActive(false);
}

void buildBottomBar(UiFactory& ui, PlayHud& hud, const std::array<Color, 4>& colours) {
  engine::SceneObject* root = hud.root;
  ui.image("BottomBand", root, {{0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 170.0f}, {0.5f, 1.0f}}, kBand, engine::Shape::Square);
  for (int type = 0; type < 4; ++type) {
    const Vec2 at{90.0f + 140.0f * static_cast<float>(type), -85.0f};
    hud.powerIcons[type] =
        &iconWithLabel(ui, root, "PowerIcon" + std::to_string(type), at, colours[type], TypeMark::shapeFor(type), nullptr);
  }
  hud.rushIcon = &iconWithLabel(ui, root, "RushIcon", {670.0f, -85.0f}, {1.0f, 0.55f, 0.2f, 1.0f}, engine::Shape::Star, nullptr);
  hud.icon2x = &iconWithLabel(ui, root, "Icon2x", {850.0f, -85.0f}, {0.3f, 0.6f, 1.0f, 1.0f}, engine::Shape::Circle, "2x");
  hud.icon3x = &iconWithLabel(ui, root, "Icon3x", {990.0f, -85.0f}, {0.9f, 0.3f, 0.9f, 1.0f}, engine::Shape::Circle, "3x");
}

void buildPowerIntro(UiFactory& ui, PlayHud& hud) {
  engine::Image& dim = ui.image("PowerIntro", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, {0.02f, 0.02f, 0.08f, 0.7f},
                                engine::Shape::Square);
  dim.raycastTarget = true;
  engine::SceneObject& overlay = dim.object();
  hud.powerIntroText = &ui.text("PowerText", &overlay, {{0.5f, 0.5f}, {}, {1000.0f, 400.0f}}, "", 96.0f, kGold, true);
  auto& intro = overlay.addComponent<PowerIntroFinished>();
  intro.mText = *hud.powerIntroText;
  intro.sound = window::addSound(overlay, engine::Synth::powerIntro());
  auto clip = window::popClip("", 0.4f, window::reducedMotion(overlay.scene()), 1.2f, 0.3f);
  PowerIntroFinished* p = &intro;
  clip->addEvent(0.05f, [p] { p->PlaySound(); });
  clip->addEvent(1.6f, [p] { p->OnFinish(); });
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Intro", clip, "", {}}};
  auto& animator = hud.powerIntroText->object().addComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(c);
  overlay.setActive(false);
  hud.powerIntro = &overlay;
}

void buildWindows(UiFactory& ui, PlayHud& hud) {
  engine::Image& offer = ui.image("ContinueOffer", nullptr, {{0.5f, 0.5f}, {}, {900.0f, 640.0f}}, {0.1f, 0.11f, 0.22f, 0.96f});
  offer.raycastTarget = true;
  ui.text("Title", &offer.object(), {{0.5f, 0.0f}, {0.0f, 110.0f}, {800.0f, 110.0f}}, "Out of blobs!", 84.0f, kInk, true);
  ui.text("Body", &offer.object(), {{0.5f, 0.0f}, {0.0f, 250.0f}, {800.0f, 140.0f}},
          "Watch a video for\n5 more blobs?", 54.0f, {0.8f, 0.85f, 1.0f, 1.0f});
  hud.declineButton = &ui.button("Decline", &offer.object(), {{0.5f, 1.0f}, {0.0f, -110.0f}, {520.0f, 130.0f}},
                                 "No thanks", {0.45f, 0.47f, 0.6f, 1.0f}, nullptr);
  hud.continueOffer = &offer.object();
  hud.continueOffer->setActive(false);
}

}  // namespace

PlayHud buildPlayHud(engine::Scene& scene, const std::array<Color, 4>& colours) {
  UiFactory ui(scene);
  PlayHud hud;
  hud.root = &ui.group("HUDCanvas", nullptr, {{0.5f, 0.5f}, {}, engine::Canvas::kReferenceResolution});
  buildTopBar(ui, hud);
  hud.glurbos = &buildGlurboCount(ui, hud.root, {{0.0f, 0.0f}, {190.0f, 300.0f}, {200.0f, 70.0f}});
  buildBottomBar(ui, hud, colours);
  hud.banner2x = &multiplierBanner(ui, "Banner2x", "2x!", {0.45f, 0.75f, 1.0f, 1.0f});
  hud.banner3x = &multiplierBanner(ui, "Banner3x", "3x!!", {1.0f, 0.45f, 1.0f, 1.0f});
  hud.rushDisplay = &ui.text("RushDisplay", nullptr, {{0.5f, 0.0f}, {0.0f, 380.0f}, {900.0f, 150.0f}}, "RUSH!", 120.0f,
                             {1.0f, 0.6f, 0.2f, 1.0f}, true).object();
  hud.rushDisplay->setActive(false);
  buildPowerIntro(ui, hud);
  buildWindows(ui, hud);
  return hud;
}

}  // namespace blobfall
