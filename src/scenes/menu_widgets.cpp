/*
 * Puts together the small pieces that the menu's screens share from the images, texts, buttons and
 * groups of `UiFactory`. The functions keep no state: they create objects under the given parent,
 * take measures from the given place where the piece scales, and hand back references or plain
 * pointers that carry no ownership.
 */
#include "scenes/menu_widgets.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/panel_image.h"
#include "scenes/ui_window.h"

namespace blobfall::menu {

using engine::Shape;
using engine::Vec2;

// Features are scaled from the width alone, so `place` should be square. At 150 units the eyes are
// 36 by 42, set 25.5 to either side, and a full gaze shifts the 18 by 21 pupils by 6 and 7.5, just
// inside the white. `gaze` is not clamped, so values beyond 1 push the pupils out.
engine::SceneObject& blobFace(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                              Color colour, Vec2 gaze) {
  engine::SceneObject& body = ui.image(name, parent, place, colour, Shape::Circle).object();
  const float s = place.size.x;
  const Color shine{1.0f, 1.0f, 1.0f, 0.35f};
  ui.image("Shine", &body, {{0.26f, 0.2f}, {}, {s * 0.16f, s * 0.11f}}, shine, Shape::Circle);
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 eye{side * s * 0.17f, -s * 0.06f};
    ui.image("Eye", &body, {{0.5f, 0.5f}, eye, {s * 0.24f, s * 0.28f}}, kInk, Shape::Circle);
    const Vec2 pupil = eye + Vec2{gaze.x * s * 0.04f, gaze.y * s * 0.05f};
    ui.image("Pupil", &body, {{0.5f, 0.5f}, pupil, {s * 0.12f, s * 0.14f}}, {0.05f, 0.05f, 0.1f, 1.0f}, Shape::Circle);
  }
  return body;
}

// The panel goes on an empty group and draws both fill and rim itself.
engine::SceneObject& card(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                          Color fill, float radius) {
  engine::SceneObject& object = ui.group(name, parent, place);
  auto& panel = object.addComponent<PanelImage>();
  panel.raycastTarget = false;  // a card only frames the controls on it
  panel.color = fill;
  panel.cornerRadius = radius;
  panel.rimColor = kRim;
  panel.rimWidth = 4.0f;
  return object;
}

MenuWindow dimmedCard(UiFactory& ui, const std::string& name, engine::SceneObject& parent, engine::Vec2 cardSize) {
  engine::Image& dim = ui.image(name, &parent, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, kDim, Shape::Square);
  dim.raycastTarget = true;
  // The card is a child of the backdrop, so hiding the backdrop hides the whole window.
  return {&dim.object(), &card(ui, "Card", &dim.object(), {{0.5f, 0.5f}, {}, cardSize})};
}

void coinIcon(UiFactory& ui, engine::SceneObject* parent, const UiPlace& place) {
  engine::SceneObject& coin = ui.image("Coin", parent, place, {0.95f, 0.7f, 0.15f, 1.0f}, Shape::Circle).object();
  // The star takes 62% of the disc, which leaves a darker gold edge.
  ui.image("Face", &coin, {{0.5f, 0.5f}, {}, place.size * 0.62f}, {1.0f, 0.93f, 0.5f, 1.0f}, Shape::Star);
}

Page page(UiFactory& ui, const std::string& name, const std::string& title, std::function<void()> onBack) {
  Page made;
  made.root = &ui.group(name, nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}});
  // The pivot at the top edge hangs the band down from the top of the page; title and back button
  // share the centre line at 125.
  ui.image("TopBand", made.root, {{0.5f, 0.0f}, {}, {1080.0f, 230.0f}, {0.5f, 0.0f}}, kBand, Shape::Square);
  ui.text("Title", made.root, {{0.5f, 0.0f}, {0.0f, 125.0f}, {760.0f, 120.0f}}, title, 84.0f, kInk, true);
  made.back = &ui.button("BackButton", made.root, {{0.0f, 0.0f}, {110.0f, 125.0f}, {130.0f, 130.0f}}, "\u2190", kButton,
                         std::move(onBack));
  made.back->shape = Shape::Circle;
  made.back->fontSize = 72.0f;
  return made;
}

engine::Text& fadingNote(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place) {
  engine::Text& note = ui.text(name, parent, place, "", 44.0f, kGold, true);
  auto clip = std::make_shared<engine::AnimationClip>();
  // The note fades in over 0.15 s, holds until 2.2 s and is gone at 2.6 s. The second curve then
  // switches the object off at 2.61 s, after the fade, so that showing it again replays the clip.
  clip->setCurve("", engine::AnimProperty::Alpha,
                 engine::AnimationCurve{{{0.0f, 0.0f}, {0.15f, 1.0f}, {2.2f, 1.0f}, {2.6f, 0.0f}}});
  clip->setCurve("", engine::AnimProperty::Active, engine::AnimationCurve{{{0.0f, 1.0f}, {2.6f, 1.0f}, {2.61f, 0.0f}}});
  window::playWhenShown(note.object(), clip);
  note.object().setActive(false);
  return note;
}

}  // namespace blobfall::menu
