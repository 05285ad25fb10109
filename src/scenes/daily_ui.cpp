#include "scenes/daily_ui.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/hash.h"
#include "engine/ui/rect_transform.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/daily_reward.h"
#include "meta/daily_reward_done.h"
#include "meta/daily_reward_note.h"
#include "meta/daily_reward_opener.h"
#include "play/control_names.h"
#include "scenes/menu_motion.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"
#include "scenes/tap_guard.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Shape;
using namespace menu;

constexpr engine::Color kBox{0.95f, 0.38f, 0.6f, 1.0f};
constexpr engine::Color kRibbon{1.0f, 0.85f, 0.3f, 1.0f};
// Under the gift on the card: first the offer, then, in its place, what was won.
constexpr UiPlace kLowerPart{{0.5f, 0.0f}, {0.0f, 680.0f}, {880.0f, 560.0f}, {0.5f, 0.0f}};

// A wrapped present: box, lid, ribbon and bow, filling `place`. Everything lies in one group
// ("Inside"), the lid and the bow in a group of their own ("Top"), so the present can open
// while the whole of it bobs.
engine::SceneObject& gift(UiFactory& ui, engine::SceneObject* parent, const UiPlace& place) {
  engine::SceneObject& root = ui.group("Gift", parent, place);
  const float w = place.size.x;
  const float h = place.size.y;
  const UiPlace whole{{0.5f, 0.5f}, {}, place.size};
  engine::SceneObject& inside = ui.group("Inside", &root, whole);
  ui.image("Burst", &inside, {{0.5f, 0.0f}, {0.0f, h * 0.4f}, {w * 1.3f, h * 0.9f}}, {1.0f, 0.9f, 0.45f, 0.85f},
           Shape::Glow)
      .object()
      .setActive(false);
  ui.image("Box", &inside, {{0.5f, 1.0f}, {0.0f, -h * 0.33f}, {w * 0.8f, h * 0.62f}}, kBox);
  ui.image("Band", &inside, {{0.5f, 1.0f}, {0.0f, -h * 0.33f}, {w * 0.16f, h * 0.62f}}, kRibbon, Shape::Square);
  engine::SceneObject& top = ui.group("Top", &inside, whole);
  ui.image("Lid", &top, {{0.5f, 0.0f}, {0.0f, h * 0.36f}, {w * 0.92f, h * 0.18f}}, {1.0f, 0.5f, 0.7f, 1.0f});
  ui.image("LidBand", &top, {{0.5f, 0.0f}, {0.0f, h * 0.36f}, {w * 0.16f, h * 0.18f}}, kRibbon, Shape::Square);
  ui.image("BowLeft", &top, {{0.5f, 0.0f}, {-w * 0.13f, h * 0.2f}, {w * 0.28f, h * 0.2f}}, kRibbon, Shape::Circle);
  ui.image("BowRight", &top, {{0.5f, 0.0f}, {w * 0.13f, h * 0.2f}, {w * 0.28f, h * 0.2f}}, kRibbon, Shape::Circle);
  return root;
}

/// Real seconds the present takes to open; the coins won can be collected once it has.
constexpr float kOpeningSeconds = 0.8f;

// The claim opens the present: its lid and bow hop off to the side (clear of the card's
// words above) and light bursts out of the box. Under reduced motion the present stands open
// at once.
engine::Animator& opening(engine::SceneObject& present) {
  engine::SceneObject& inside = *present.findChild("Inside");
  const float h = inside.getComponent<engine::RectTransform>()->size.y;
  const float lidSide = h * 0.45f;
  const float lidUp = -h * 0.14f;
  const float glow = 0.7f;
  auto clip = std::make_shared<engine::AnimationClip>();
  if (window::reducedMotion(present.scene())) {
    clip->setCurve("Top", engine::AnimProperty::LocalPositionX, {{{0.0f, lidSide}}});
    clip->setCurve("Top", engine::AnimProperty::LocalPositionY, {{{0.0f, lidUp}}});
    clip->setCurve("Burst", engine::AnimProperty::Alpha, {{{0.0f, glow}}});
  } else {
    // The lid hops up and lands beside the box; the light swells as it comes off.
    const float lidTop = kOpeningSeconds * 0.6f;
    clip->setCurve("Top", engine::AnimProperty::LocalPositionX, {{{0.0f, 0.0f}, {lidTop, lidSide * 0.8f}, {kOpeningSeconds, lidSide}}});
    clip->setCurve("Top", engine::AnimProperty::LocalPositionY,
                   {{{0.0f, 0.0f}, {lidTop * 0.5f, -h * 0.28f}, {kOpeningSeconds, lidUp}}});
    clip->setCurve("Burst", engine::AnimProperty::Alpha, {{{0.0f, 0.0f}, {lidTop, 0.9f}, {kOpeningSeconds, glow}}});
  }
  clip->setCurve("Burst", engine::AnimProperty::Active, {{{0.0f, 1.0f}, {kOpeningSeconds, 1.0f}}});
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Closed", nullptr, "", {}}, {"Opening", clip, "Open", {}}, {"Open", nullptr, "", {}}};
  c->transitions = {{"", engine::nameHash("Open"), "Opening"}};
  auto& animator = inside.addComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(c);
  return animator;
}

// What the claim shows: the coins won and the way back to the menu.
void resultPart(UiFactory& ui, engine::SceneObject& panel, DailyReward& reward, DailyRewardDone& done) {
  engine::SceneObject& result = ui.group("DailyRewardResult", &panel, kLowerPart);
  ui.text("YouWon", &result, {{0.5f, 0.0f}, {0.0f, 50.0f}, {800.0f, 70.0f}}, "You won", 52.0f, kMuted);
  coinIcon(ui, &result, {{0.5f, 0.0f}, {-210.0f, 170.0f}, {110.0f, 110.0f}});
  engine::Text& amount = ui.text("Amount", &result, {{0.5f, 0.0f}, {50.0f, 170.0f}, {420.0f, 130.0f}}, "", 110.0f,
                                 kGold, true);
  engine::Button& collect = ui.button(kDailyCollectButton, &result, {{0.5f, 0.0f}, {0.0f, 360.0f}, {520.0f, 150.0f}},
                                      "Collect", kGo, [&done] { done.DestroySelf(); });
  collect.fontSize = 64.0f;
  // Where the claim was: the second tap of a double tap on the claim must not close the window.
  auto& guard = collect.object().addComponent<TapGuard>();
  guard.button = collect;
  guard.seconds = kOpeningSeconds;
  reward.mText = amount;
  reward.rewardWindow = result;
  result.setActive(false);
}

}  // namespace

engine::SceneObject& buildDailyRewardScreen(UiFactory& ui, const MenuRig& rig, DailyRewardOpener& opener) {
  engine::Image& cover = ui.image("DailyRewardScreen", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, kNight,
                                  Shape::Square);
  cover.raycastTarget = true;
  engine::SceneObject& root = cover.object();
  engine::SceneObject& panel = card(ui, "Card", &root, {{0.5f, 0.0f}, {0.0f, 980.0f}, {900.0f, 1240.0f}});
  ui.image("Glow", &panel, {{0.5f, 0.0f}, {0.0f, 450.0f}, {760.0f, 560.0f}}, {0.95f, 0.4f, 0.7f, 0.45f}, Shape::Glow);
  ui.text("Title", &panel, {{0.5f, 0.0f}, {0.0f, 110.0f}, {840.0f, 120.0f}}, "Daily reward", 96.0f, kInk, true);
  ui.text("Note", &panel, {{0.5f, 0.0f}, {0.0f, 210.0f}, {840.0f, 70.0f}}, "A new gift for a new day!", 48.0f, kMuted);
  for (const engine::Vec2 at : {engine::Vec2{-250.0f, 330.0f}, engine::Vec2{260.0f, 420.0f}, engine::Vec2{-200.0f, 580.0f}})
    ui.image("Sparkle", &panel, {{0.5f, 0.0f}, at, {56.0f, 56.0f}}, kRibbon, Shape::Star);
  engine::SceneObject& present = gift(ui, &panel, {{0.5f, 0.0f}, {0.0f, 450.0f}, {340.0f, 340.0f}});
  bob(present, 24.0f, 1.4f, rig.motion);

  auto& reward = root.addComponent<DailyReward>();
  auto& done = root.addComponent<DailyRewardDone>();
  done.mainParent = root;
  resultPart(ui, panel, reward, done);
  engine::Animator& open = opening(present);
  engine::SceneObject& offer = ui.group("Offer", &panel, kLowerPart);
  ui.text("Prize", &offer, {{0.5f, 0.0f}, {0.0f, 60.0f}, {800.0f, 80.0f}}, "Up to 4,999 coins", 60.0f, kGold, true);
  ui.text("Hint", &offer, {{0.5f, 0.0f}, {0.0f, 150.0f}, {800.0f, 60.0f}}, "Open it to see what you get", 44.0f,
          kMuted);
  engine::Button& claim = ui.button(kDailyClaimButton, &offer, {{0.5f, 0.0f}, {0.0f, 360.0f}, {520.0f, 150.0f}}, "Claim!",
                                    kGo, nullptr);
  claim.fontSize = 68.0f;
  // ClaimDaily pays on every call; one claim per gift is kept here.
  // A claim that cannot be saved now pays nothing and leaves the gift to claim later.
  claim.onClick = [&claim, &offer, &reward, &open] {
    if (reward.ClaimDaily() == 0) return;
    claim.interactable = false;
    offer.setActive(false);
    open.setTrigger("Open");
  };
  opener.rewardWindow = root;
  root.setActive(false);
  return root;
}

engine::SceneObject& buildDailyPage(UiFactory& ui, const MenuRig& rig) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, kDailyRewardScreen, "Daily reward", [&navigation] { navigation.Back(); });
  engine::SceneObject& panel = card(ui, "Card", screen.root, {{0.5f, 0.0f}, {0.0f, 880.0f}, {880.0f, 820.0f}});
  ui.image("Glow", &panel, {{0.5f, 0.0f}, {0.0f, 250.0f}, {620.0f, 520.0f}}, {0.95f, 0.4f, 0.7f, 0.4f}, Shape::Glow);
  bob(gift(ui, &panel, {{0.5f, 0.0f}, {0.0f, 250.0f}, {250.0f, 250.0f}}), 24.0f, 1.4f, rig.motion);
  ui.text("Every", &panel, {{0.5f, 0.0f}, {0.0f, 480.0f}, {820.0f, 150.0f}}, "A gift of coins waits\nfor you every day.",
          56.0f, kInk, true);
  ui.text("Next", &panel, {{0.5f, 0.0f}, {0.0f, 680.0f}, {820.0f, 120.0f}}, "", 44.0f, kMuted)
      .object()
      .addComponent<DailyRewardNote>();
  ui.button("BackToMenu", screen.root, {{0.5f, 0.0f}, {0.0f, 1480.0f}, {560.0f, 150.0f}}, "Back to menu", kButton,
            [&navigation] { navigation.Back(); })
      .fontSize = 60.0f;
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
