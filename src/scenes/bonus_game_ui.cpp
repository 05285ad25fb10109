/*
 * Builds the bonus game's objects and wires them together: the glurbo picked up on the field, its
 * count on the HUD, and the window where glurbos are spent on breaking shards. A tap calls the
 * shard's Explode, and the Break animation calls that shard back through timed events. All the
 * shards share one prize pool, one creator with the glurbo count and one claim window, so these
 * exist before the shards are linked to them. Button handlers run long after the builders return,
 * so they keep pointers to scene objects and components, not to locals.
 */
#include "scenes/bonus_game_ui.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bonus/claim_prize.h"
#include "bonus/glurbo.h"
#include "bonus/glurbo_creator.h"
#include "bonus/shard.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/hash.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/money_pool.h"
#include "play/control_names.h"
#include "progress/game_over_manager.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::AnimProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::SceneObject;
using engine::Shape;
using engine::Vec2;
namespace w = window;

constexpr Color kGlurboGlow{0.3f, 1.0f, 0.85f, 0.45f};
constexpr Color kGlurboGem{0.25f, 0.9f, 0.78f, 1.0f};
constexpr Color kGlurboFacet{0.7f, 1.0f, 0.93f, 1.0f};
constexpr Color kShine{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kMist{0.62f, 0.45f, 1.0f, 0.55f};
constexpr Color kCrystal{0.58f, 0.42f, 0.98f, 1.0f};
constexpr Color kCrystalLight{0.8f, 0.7f, 1.0f, 1.0f};
constexpr Color kFlash{1.0f, 0.9f, 0.55f, 0.9f};
/// The glurbo's trigger: a little wider than its gem, so a blob brushing it picks it up.
constexpr float kGlurboRadius = 0.55f;
/// Drawn over the field's backdrop and under the blobs, which seem to swallow it.
constexpr int kGlurboOrder = 4;
/// The break animation: the prize shows at `kPrizeAt`, the claim window may follow at its end.
constexpr float kPrizeAt = 0.35f;
constexpr float kBreakSeconds = 1.1f;
constexpr float kShardCell = 270.0f;
constexpr float kShardSize = 230.0f;

engine::SoundRecipe pickUpSound() {
  const engine::Envelope blip{0.003f, 0.05f, 0.5f, 0.06f};
  std::vector<engine::Tone> tones;
  const float notes[] = {84, 88, 91, 96};  // C major, bright and rising
  for (int i = 0; i < 4; ++i) {
    const float hz = engine::Synth::noteHz(notes[i]);
    // Each note glides up by one percent and starts 0.045 s after the one before, at 0, 0.045,
    // 0.09 and 0.135, so the four run upwards instead of sounding as one chord.
    tones.push_back({engine::Waveform::Triangle, hz, hz * 1.01f, 0.12f, 0.45f, 0.045f * static_cast<float>(i), blip});
  }
  return {"glurboPickUp", tones};
}

engine::SoundRecipe breakSound() {
  engine::Tone crack{engine::Waveform::Noise, 1.0f, 1.0f, 0.35f, 0.7f, 0.0f, {0.001f, 0.06f, 0.3f, 0.2f}};
  crack.filterStartHz = 6000.0f;
  crack.filterEndHz = 900.0f;
  const engine::Envelope tinkle{0.002f, 0.08f, 0.3f, 0.2f};
  std::vector<engine::Tone> tones{crack};
  const float notes[] = {100, 95, 103, 98};  // high glassy bits falling
  for (int i = 0; i < 4; ++i) {
    const float hz = engine::Synth::noteHz(notes[i]);
    tones.push_back({engine::Waveform::Sine, hz, hz * 0.97f, 0.3f, 0.25f, 0.04f + 0.06f * static_cast<float>(i), tinkle});
  }
  return {"shardBreak", tones};
}

// Adds a child with a sprite and returns the component, not the object, so a caller can set it
// further or nest more sprites below it through object().
engine::SpriteRenderer& sprite(SceneObject& parent, const char* name, Shape shape, Vec2 size, Color colour, int order) {
  SceneObject& object = parent.scene().createObject(name, &parent);
  auto& s = object.addComponent<engine::SpriteRenderer>();
  s.shape = shape;
  s.size = size;
  s.color = colour;
  s.sortingOrder = order;
  return s;
}

// The glurbo breathes and bobs on the field so it catches the eye.
std::shared_ptr<const engine::AnimatorController> glurboIdle() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->loop = true;
  const AnimationCurve swell{{{0.0f, 1.0f}, {0.6f, 1.12f}, {1.2f, 1.0f}}};
  // The curves find their targets by object name below the animator, so makeGlurboTemplate must
  // keep the names Gem and Glow.
  clip->setCurve("Gem", AnimProperty::LocalScaleX, swell);
  clip->setCurve("Gem", AnimProperty::LocalScaleY, swell);
  clip->setCurve("Gem", AnimProperty::LocalPositionY, {{{0.0f, 0.0f}, {0.6f, 0.12f}, {1.2f, 0.0f}}});
  clip->setCurve("Glow", AnimProperty::Alpha, {{{0.0f, 0.35f}, {0.6f, 0.75f}, {1.2f, 0.35f}}});
  auto c = std::make_shared<engine::AnimatorController>();
  c->states = {{"Idle", clip, "", {}}};
  return c;
}

// A gem of two diamonds with a glint, used on the field and on the screens alike.
void glurboImages(UiFactory& ui, SceneObject& parent, float size) {
  // Every measure is a fraction of size, so one routine serves the 64 unit icon on the HUD and the
  // 60 unit one in the bonus window. None of the images takes raycasts, so the icon does not catch
  // a tap meant for a control beneath it.
  ui.image("Glow", &parent, centred({}, {size * 1.6f, size * 1.6f}), kGlurboGlow, Shape::Glow).raycastTarget = false;
  ui.image("Gem", &parent, centred({}, {size * 0.8f, size}), kGlurboGem, Shape::Diamond).raycastTarget = false;
  ui.image("Facet", &parent, centred({0.0f, size * 0.08f}, {size * 0.4f, size * 0.55f}), kGlurboFacet, Shape::Diamond)
      .raycastTarget = false;
  ui.image("Glint", &parent, centred({-size * 0.14f, -size * 0.2f}, {size * 0.16f, size * 0.16f}), kShine,
           Shape::Circle).raycastTarget = false;
}

void shown(engine::Handle<SceneObject> object, bool visible) {
  if (object) object->setActive(visible);
}

}  // namespace

// The prefab carries a function that furnishes a root object. It captures nothing, so it does not
// depend on the scene in which the template was made.
engine::Prefab makeGlurboTemplate() {
  return {"Glurbo", [](SceneObject& root) {
            // On a body of its own, a kinematic one that never moves, it is no part of the
            // field's static scenery, which the demo bot maps and steers around.
            root.addComponent<engine::RigidBody2D>().setBodyType(engine::BodyType::Kinematic);
            auto& trigger = root.addComponent<engine::CircleCollider2D>();
            trigger.setRadius(kGlurboRadius);
            trigger.setTrigger(true);
            root.addComponent<Glurbo>();
            sprite(root, "Glow", Shape::Glow, {1.8f, 1.8f}, kGlurboGlow, kGlurboOrder);
            // Facet and glint hang below the gem, not the root, so the idle animation's swell and
            // bob carry them along; orders 5, 6 and 7 stack the three over the glow at 4.
            SceneObject& gem = sprite(root, "Gem", Shape::Diamond, {0.72f, 0.9f}, kGlurboGem, kGlurboOrder + 1).object();
            sprite(gem, "Facet", Shape::Diamond, {0.36f, 0.5f}, kGlurboFacet, kGlurboOrder + 2);
            sprite(gem, "Glint", Shape::Circle, {0.14f, 0.14f}, kShine, kGlurboOrder + 3).object().setLocalPosition(
                {-0.12f, 0.18f, 0.0f});
            root.addComponent<engine::Animator>().setController(glurboIdle());
          },
          {1.0f, 1.0f, 1.0f}};
}

void authorGlurboCreator(GlurboCreator& creator, engine::Text* hudCount) {
  creator.glurboTemplate = makeGlurboTemplate();
  creator.glurboText = hudCount;
  // Without a HUD text the creator is still set up, only no count is written. The limit is read
  // from the creator, so a limit of 2 gives 0/2.
  if (hudCount) hudCount->setText("0/" + std::to_string(creator.MaxGlurbosAllowed));
  creator.collectionSound = w::addSound(creator.object(), creator.object().scene().sounds().clip(pickUpSound()));
}

engine::Text& buildGlurboCount(UiFactory& ui, SceneObject* parent, const UiPlace& place) {
  engine::Text& count = ui.text("GlurboCount", parent, place, "", 56.0f, w::kInk, true);
  count.alignment = engine::TextAlign::Left;
  // A child of the count, hung from its left edge, so it moves and hides with the text; the offset
  // of -36 keeps its 64 units clear of the digits.
  SceneObject& icon = ui.group("GlurboIcon", &count.object(), {{0.0f, 0.5f}, {-36.0f, 0.0f}, {64.0f, 64.0f}});
  glurboImages(ui, icon, 64.0f);
  return count;
}

namespace {

// The shard's break: the crystal swells and bursts into a flash, and the prize pops up in
// its place; the events show the prize and, on the last shard, open the claim window.
std::shared_ptr<engine::AnimationClip> breakClip(Shard& shard, bool still) {
  // Each shard gets a clip of its own, because the events at the end are bound to that shard. With
  // still set only the scaling is left out: the switches, fades and events stay, so the game goes
  // through the same steps at the same times.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Break";
  // Two keys 0.01 s apart act as a switch: the crystal is gone by 0.31, just before the prize
  // comes at 0.35.
  clip->setCurve("Crystal", AnimProperty::Active, {{{0.0f, 1.0f}, {0.3f, 1.0f}, {0.31f, 0.0f}}});
  if (!still) {
    const AnimationCurve swell{{{0.0f, 1.0f}, {0.12f, 1.25f}, {0.3f, 0.3f}}};
    clip->setCurve("Crystal", AnimProperty::LocalScaleX, swell);
    clip->setCurve("Crystal", AnimProperty::LocalScaleY, swell);
    const AnimationCurve burst{{{0.0f, 0.3f}, {0.3f, 1.3f}, {0.9f, 1.6f}}};
    clip->setCurve("Explosion", AnimProperty::LocalScaleX, burst);
    clip->setCurve("Explosion", AnimProperty::LocalScaleY, burst);
    // The scale waits at 0.2 until the prize shows at 0.35, overshoots to 1.25 at 0.55 and settles
    // at 1 by 0.7. Without the second key it would grow while still hidden and appear at nearly
    // full size.
    const AnimationCurve pop{{{0.0f, 0.2f}, {kPrizeAt, 0.2f}, {kPrizeAt + 0.2f, 1.25f}, {kPrizeAt + 0.35f, 1.0f}}};
    clip->setCurve("Prize", AnimProperty::LocalScaleX, pop);
    clip->setCurve("Prize", AnimProperty::LocalScaleY, pop);
  }
  clip->setCurve("Explosion/Flash", AnimProperty::Alpha, {{{0.0f, 0.95f}, {0.9f, 0.0f}}});
  clip->setCurve("Explosion/Burst", AnimProperty::Alpha, {{{0.0f, 1.0f}, {0.25f, 1.0f}, {0.8f, 0.0f}}});
  clip->setCurve("Explosion", AnimProperty::Active, {{{0.0f, 1.0f}, {0.9f, 1.0f}, {0.91f, 0.0f}}});
  // The events keep a bare pointer, which holds because buildShard puts the animator that plays
  // this clip on the shard's own object.
  Shard* s = &shard;
  clip->addEvent(kPrizeAt, [s] { s->ShowText(); });
  clip->addEvent(kBreakSeconds, [s] { s->DisableShards(); });
  return clip;
}

std::shared_ptr<const engine::AnimatorController> shardController(Shard& shard, bool still) {
  auto c = std::make_shared<engine::AnimatorController>();
  // Break names Broken as the state to follow, and the only transition starts from Whole, so a
  // shard that has left Whole cannot play its break again.
  c->states = {{"Whole", nullptr, "", {}}, {"Break", breakClip(shard, still), "Broken", {}}, {"Broken", nullptr, "", {}}};
  c->transitions = {{"Whole", engine::nameHash("Explode"), "Break"}};
  return c;
}

// A crystal of three leaning diamonds in its mist, with the burst and the prize hidden in it.
Shard& buildShard(UiFactory& ui, SceneObject& field, int index, Vec2 position, const engine::AudioClipPtr& breakClip) {
  // Names count from 1, so index 0 ends in 1. The fill has zero alpha: the button is just the tap
  // area, and the images over it let taps through.
  engine::Button& tap = ui.button(kShardButtonPrefix + std::to_string(index + 1), &field, centred(position, {kShardSize, kShardSize}),
                                  "", {1.0f, 1.0f, 1.0f, 0.0f}, nullptr);
  SceneObject& root = tap.object();
  auto& shard = root.addComponent<Shard>();
  shard.mist = ui.image("Mist", &root, centred({}, {kShardSize * 1.25f, kShardSize * 1.25f}), kMist, Shape::Glow).object();
  shard.mist->getComponent<engine::Image>()->raycastTarget = false;
  SceneObject& crystal = ui.group("Crystal", &root, centred({}, {kShardSize, kShardSize}));
  const struct { Vec2 at; Vec2 size; Color colour; } pieces[] = {
      {{-48.0f, 18.0f}, {70.0f, 130.0f}, kCrystal},
      {{50.0f, 22.0f}, {64.0f, 116.0f}, kCrystal},
      {{0.0f, -10.0f}, {92.0f, 180.0f}, kCrystalLight},
      {{-10.0f, -40.0f}, {26.0f, 60.0f}, kShine},
  };
  for (const auto& piece : pieces)
    ui.image("Piece", &crystal, centred(piece.at, piece.size), piece.colour, Shape::Diamond).raycastTarget = false;
  SceneObject& burst = ui.group("Explosion", &root, centred({}, {kShardSize, kShardSize}));
  ui.image("Flash", &burst, centred({}, {kShardSize * 1.4f, kShardSize * 1.4f}), kFlash, Shape::Glow).raycastTarget = false;
  ui.image("Burst", &burst, centred({}, {kShardSize, kShardSize}), w::kGold, Shape::Star).raycastTarget = false;
  // The break clip's Active curve turns the burst on at time 0. The clip finds it by the paths
  // Explosion, Explosion/Flash and Explosion/Burst, so the names here must match.
  burst.setActive(false);
  shard.exploFX = burst;
  engine::Text& prize = ui.text("Prize", &root, centred({}, {kShardSize, 90.0f}), "0", 76.0f, w::kGold, true);
  // The break clip scales the prize but has no Active curve for it, so showing it is left to the
  // ShowText event.
  prize.object().setActive(false);
  shard.prizeText = prize;
  // Here breakClip is the sound; the animation clip comes from the function of the same name,
  // called by shardController.
  shard.explodeSound = w::addSound(root, breakClip);
  auto& animator = root.addComponent<engine::Animator>();
  // Runs on real time, so the break and its events do not stall while game time is slowed or
  // stopped.
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(shardController(shard, w::reducedMotion(field.scene())));
  shard.ownAnimator = animator;
  return shard;
}

// Carries the texts from buildTexts to buildBonusGame. The scene owns the objects; buildTexts
// fills every pointer, which lets the caller dereference them without a check.
struct BonusTexts {
  SceneObject* prePlay = nullptr;
  SceneObject* prePlaySub = nullptr;
  SceneObject* post = nullptr;
  engine::Text* glurbosLeft = nullptr;
};

BonusTexts buildTexts(UiFactory& ui, SceneObject& panel) {
  BonusTexts texts;
  texts.prePlay = &ui.text("PrePlayText", &panel, fromTop({0.0f, 400.0f}, {860.0f, 70.0f}), "Each glurbo breaks a shard",
                           48.0f, w::kMuted).object();
  SceneObject& sub = ui.group("GlurbosLeft", &panel, fromTop({0.0f, 480.0f}, {600.0f, 80.0f}));
  engine::Text& caption = ui.text("Caption", &sub, centred({-120.0f, 0.0f}, {400.0f, 80.0f}), "Glurbos left:", 52.0f,
                                  w::kInk, true);
  caption.alignment = engine::TextAlign::Right;
  SceneObject& icon = ui.group("GlurboIcon", &sub, centred({130.0f, 0.0f}, {60.0f, 60.0f}));
  glurboImages(ui, icon, 60.0f);
  texts.glurbosLeft = &ui.text("Count", &sub, centred({230.0f, 0.0f}, {120.0f, 80.0f}), "0", 60.0f, w::kGold, true);
  texts.glurbosLeft->alignment = engine::TextAlign::Left;
  texts.prePlaySub = &sub;
  texts.post = &ui.text("PostText", &panel, fromTop({0.0f, 440.0f}, {860.0f, 80.0f}), "Every glurbo spent!", 60.0f,
                        w::kGold, true).object();
  // Centred at 440, it lies across the two lines at 400 and 480, so it has to stay hidden while
  // they show.
  texts.post->setActive(false);
  return texts;
}

// The prize display: a coin and the counted sum, shown through the whole game.
MoneyPool& buildPrizeDisplay(UiFactory& ui, SceneObject& panel) {
  ui.text("PrizeCaption", &panel, fromTop({0.0f, 185.0f}, {600.0f, 56.0f}), "PRIZE", 44.0f, w::kMuted, true);
  ui.image("PrizePill", &panel, fromTop({0.0f, 290.0f}, {520.0f, 120.0f}), w::kInset);
  ui.image("Coin", &panel, fromTop({-180.0f, 290.0f}, {80.0f, 80.0f}), w::kGold, Shape::Circle).raycastTarget = false;
  ui.image("CoinFace", &panel, fromTop({-180.0f, 290.0f}, {48.0f, 48.0f}), {1.0f, 0.95f, 0.6f, 1.0f}, Shape::Star)
      .raycastTarget = false;
  engine::Text& amount = ui.text("PrizeAmount", &panel, fromTop({30.0f, 290.0f}, {340.0f, 110.0f}), "0", 96.0f, w::kGold, true);
  // The game's one pool: the shards, the claim and the close control all get this component, so
  // they deal with the same sum.
  auto& pool = amount.object().addComponent<MoneyPool>();
  pool.moneyText = amount;
  return pool;
}

// The claim window takes the shard field's place once every glurbo is spent.
SceneObject& buildClaimWindow(UiFactory& ui, SceneObject& panel, MoneyPool& pool, GameOverManager& screen) {
  // The pivot is at the top edge, so the window reaches from 560 to 1200 down the panel, over the
  // shard field that spans 555 to 1365.
  SceneObject& window = ui.group("ClaimPrizeWindow", &panel, {{0.5f, 0.0f}, {0.0f, 560.0f}, {860.0f, 640.0f}, {0.5f, 0.0f}});
  ui.image("Back", &window, centred({}, {860.0f, 640.0f}), w::kInset).raycastTarget = false;
  ui.text("Body", &window, fromTop({0.0f, 130.0f}, {800.0f, 150.0f}), "Watch a short video\nto take your prize home", 52.0f,
          w::kInk);
  engine::Button& button = w::button(ui, kClaimPrizeButton, &window, fromTop({0.0f, 400.0f}, {560.0f, 150.0f}),
                                     "\u25B6  Claim", w::kGreen, nullptr);
  button.fontSize = 68.0f;
  button.interactable = false;
  auto& claim = button.object().addComponent<ClaimPrize>();
  claim.moneyPool = pool;
  claim.claimButton = button;
  ClaimPrize* c = &claim;
  GameOverManager* s = &screen;
  // The screen behind comes back now, so whatever the video's outcome it is whole again.
  button.onClick = [c, s] {
    c->Claim();
    s->ResetInsteadOfClose();
  };
  window.setActive(false);
  return window;
}

// A tap breaks its shard once; when it spends the last glurbo, no shard takes taps any more.
void wireTaps(const std::array<Shard*, kShardCount>& shards, GlurboCreator& creator) {
  GlurboCreator* glurbos = &creator;
  for (Shard* shard : shards) {
    auto* button = shard->object().getComponent<engine::Button>();
    // The array is captured by value: the caller's array is a local of buildBonusGame and is gone
    // by the first tap, while the shards it points to live in the scene.
    button->onClick = [shard, button, shards, glurbos] {
      // Comparing the count around Explode tells whether the tap spent a glurbo, which needs
      // Explode to spend it before returning. With 2 glurbos the first tap leaves 1 and disables
      // only its own shard; the second leaves 0 and disables all nine. While glurbos remain, a tap
      // that spends nothing leaves its shard open to another try.
      const int before = glurbos->GetGlurbos();
      shard->Explode();
      if (glurbos->GetGlurbos() < before) button->interactable = false;
      if (glurbos->GetGlurbos() > 0) return;
      for (Shard* other : shards) other->object().getComponent<engine::Button>()->interactable = false;
    };
  }
}

// Closing the game before the prize is paid loses it, so a prize worth keeping asks first.
SceneObject& buildLeaveWindow(UiFactory& ui, SceneObject& game, GameOverManager& screen, engine::Text*& question) {
  SceneObject& window = w::shade(ui, "BonusLeaveWindow", &game, 0.6f).object();
  SceneObject& panel = w::panel(ui, "Panel", &window, centred({}, {880.0f, 560.0f}));
  // Left empty and handed back through the reference, since the sum is known only when the player
  // presses close.
  question = &ui.text("Question", &panel, fromTop({0.0f, 130.0f}, {840.0f, 110.0f}), "", 64.0f, w::kGold, true);
  ui.text("Body", &panel, fromTop({0.0f, 250.0f}, {780.0f, 70.0f}), "Without the video the prize is lost", 44.0f, w::kMuted);
  SceneObject* shownWindow = &window;
  GameOverManager* s = &screen;
  w::button(ui, kBonusLeaveButton, &panel, fromTop({-190.0f, 440.0f}, {340.0f, 136.0f}), "Leave", w::kCoral,
            [shownWindow, s] {
              // Hidden first, or the question could still be standing when the bonus game is
              // opened again.
              shownWindow->setActive(false);
              s->CloseBonusGame();
            });
  w::button(ui, "BonusStayButton", &panel, fromTop({190.0f, 440.0f}, {340.0f, 136.0f}), "Stay", w::kGreen,
            [shownWindow] { shownWindow->setActive(false); });
  w::playWhenShown(window, w::popClip("Panel", 0.3f, w::reducedMotion(game.scene())));
  window.setActive(false);
  return window;
}

}  // namespace

// Both screen and creator must outlive the controls built here, whose handlers keep pointers to
// them.
void buildBonusGame(UiFactory& ui, SceneObject& root, GameOverManager& screen, GlurboCreator& creator) {
  SceneObject& game = w::shade(ui, "BonusGame", &root, 0.82f).object();
  SceneObject& panel = w::panel(ui, "Panel", &game, centred({0.0f, -10.0f}, {980.0f, 1600.0f}));
  ui.text("Title", &panel, fromTop({0.0f, 100.0f}, {900.0f, 120.0f}), "Bonus game", 96.0f, kCrystalLight, true);
  MoneyPool& pool = buildPrizeDisplay(ui, panel);
  const BonusTexts texts = buildTexts(ui, panel);
  SceneObject& field = ui.group("Shards", &panel, fromTop({0.0f, 960.0f}, {3.0f * kShardCell, 3.0f * kShardCell}));
  SceneObject& claimWindow = buildClaimWindow(ui, panel, pool, screen);

  std::array<Shard*, kShardCount> shards{};
  const engine::AudioClipPtr breakClip = field.scene().sounds().clip(breakSound());
  for (int i = 0; i < kShardCount; ++i) {
    // Turns the index into a cell round the field's centre: 5 gives column 1 and row 0, so 270
    // across and 0 down. The field has room for three rows, so a larger kShardCount would spill
    // out below it.
    const Vec2 cell{kShardCell * static_cast<float>(i % 3 - 1), kShardCell * static_cast<float>(i / 3 - 1)};
    Shard& shard = buildShard(ui, field, i, cell, breakClip);
    shard.moneyPool = pool;
    shard.glurbosText = *texts.glurbosLeft;
    shard.glurboCreator = creator;
    shard.parentShardObj = field;
    shard.claimPrizeWindow = claimWindow;
    shard.postTextObj = *texts.post;
    shard.prePlayTextObj = *texts.prePlay;
    shard.prePlayTextSubObj = *texts.prePlaySub;
    shards[static_cast<std::size_t>(i)] = &shard;
  }
  // Comes after the loop, because each handler needs the full array to disable all the shards.
  wireTaps(shards, creator);

  GameOverManager* s = &screen;
  engine::Button& close = w::button(ui, kBonusCloseButton, &panel, fromTop({0.0f, 1500.0f}, {360.0f, 110.0f}), "Close",
                                    w::kGrey, nullptr);
  // Made after the close control, so it lies over it.
  engine::Text* question = nullptr;
  SceneObject* leave = &buildLeaveWindow(ui, game, screen, question);
  MoneyPool* prize = &pool;
  close.onClick = [s, prize, leave, question] {
    // Read at the press, not while building, so it counts what has been won so far. A sum of 0
    // closes at once; 250 asks "Leave your 250 coins?" and leaves the closing to the Leave button.
    const int coins = prize->total();
    if (coins <= 0) {
      s->CloseBonusGame();
      return;
    }
    question->setText("Leave your " + std::to_string(coins) + " coins?");
    leave->setActive(true);
  };
  close.fontSize = 52.0f;
  w::playWhenShown(game, w::popClip("Panel", 0.4f, w::reducedMotion(root.scene())));
  screen.BonusGameObj = game;
  screen.BonusGameGlurbosText = *texts.glurbosLeft;
  screen.glurboCreator = creator;
  shown(screen.BonusGameObj, false);
}

}  // namespace blobfall
