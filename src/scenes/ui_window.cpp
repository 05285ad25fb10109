/*
 * Supplies the building blocks for a window: shade, layered panel, button with a lip, pop-in clip,
 * sound and the animator that plays the clip. A caller assembles the tree first and then passes
 * its root to raise, which stamps one sorting order on what is there at that moment. reducedMotion
 * gives the answer a caller can hand to popClip as `still`.
 */
#include "scenes/ui_window.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/drawable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"
#include "scenes/panel_image.h"

namespace blobfall::window {
namespace {

constexpr float kRim = 8.0f;
// The drawn corner of a rounded rectangle spans its radius over 0.88; corners of an even
// number of canvas units keep their edges on whole pixels at half the canvas size too.
constexpr float kFaceCorner = 0.88f * 56.0f;
// The 64 is the face's 56 plus the 8 of kRim, which makes both corners bend round the same centre.
// A change to kRim needs the same change here.
constexpr float kRimCorner = 0.88f * 64.0f;
constexpr float kShadowDrop = 18.0f;
constexpr float kLipDrop = 12.0f;

}  // namespace

void raise(engine::SceneObject& root, int order) {
  // Overwrites the order instead of adding to it, so differences within the tree are lost, and
  // drawables added after the call keep their own order.
  for (engine::Drawable* drawable : root.getComponents<engine::Drawable>()) drawable->sortingOrder = order;
  for (engine::SceneObject* child : root.children()) raise(*child, order);
}

engine::Image& shade(UiFactory& ui, const std::string& name, engine::SceneObject* parent, float alpha) {
  engine::Image& dim = ui.image(name, parent, {{0.5f, 0.5f}, {}, engine::Canvas::kReferenceResolution},
                                {0.02f, 0.02f, 0.08f, alpha}, engine::Shape::Square);
  dim.raycastTarget = true;
  return dim;
}

engine::SceneObject& panel(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place) {
  engine::SceneObject& root = ui.group(name, parent, place);
  // The root and the face have the size asked for, and the rim grows outwards: a 400 by 300 panel
  // gets a rim of 416 by 316. Children therefore line up with the face, but neighbours must leave
  // room for the rim and the dropped shadow.
  const engine::Vec2 rimmed = place.size + engine::Vec2{2.0f * kRim, 2.0f * kRim};
  auto layer = [&](const char* layerName, engine::Vec2 offset, engine::Vec2 size, engine::Color colour, float radius) {
    auto& face = ui.group(layerName, &root, {{0.5f, 0.5f}, offset, size}).addComponent<PanelImage>();
    face.color = colour;
    face.cornerRadius = radius;
    return &face;
  };
  // Made from back to front: the shadow, the rim over it, the face on top.
  layer("Shadow", {0.0f, kShadowDrop}, rimmed, {0.0f, 0.0f, 0.03f, 0.45f}, kRimCorner);
  layer("Rim", {}, rimmed, {0.3f, 0.33f, 0.6f, 1.0f}, kRimCorner);
  layer("Face", {}, place.size, kPanel, kFaceCorner)->raycastTarget = true;
  return root;
}

engine::Button& button(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                       const std::string& label, engine::Color colour, std::function<void()> onClick) {
  // The lip is a sibling of the button, not its child, so code that later hides or moves the
  // button has to treat the object named with "Lip" the same way.
  UiPlace lip = place;
  lip.position.y += kLipDrop;
  ui.image(name + "Lip", parent, lip, {0.0f, 0.0f, 0.05f, 0.45f});
  engine::Button& b = ui.button(name, parent, place, label, colour, std::move(onClick));
  b.fontSize = 60.0f;
  return b;
}

bool reducedMotion(const engine::Scene& scene) {
  const engine::PreferenceStore* prefs = scene.context().prefs;
  // No store, or a value other than 1, means full motion.
  return prefs && prefs->getInt(keys::kReducedMotion) == 1;
}

std::shared_ptr<engine::AnimationClip> popClip(const std::string& path, float seconds, bool still, float peak,
                                               float from) {
  auto clip = std::make_shared<engine::AnimationClip>();
  // With the default sizes and 0.5 s, the scale goes from 0.2 to 1.12 at 0.3 s and settles at 1 at
  // 0.5 s. The still curve has a key at the end as well, which keeps the clip just as long.
  const engine::AnimationCurve scale = still ? engine::AnimationCurve{{{0.0f, 1.0f}, {seconds, 1.0f}}}
                                             : engine::AnimationCurve{{{0.0f, from}, {seconds * 0.6f, peak}, {seconds, 1.0f}}};
  clip->setCurve(path, engine::AnimProperty::LocalScaleX, scale);
  clip->setCurve(path, engine::AnimProperty::LocalScaleY, scale);
  return clip;
}

engine::AudioSource& addSound(engine::SceneObject& object, engine::AudioClipPtr clip, float pitch) {
  auto& source = object.addComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.pitch = pitch;
  return source;
}

engine::Animator& playWhenShown(engine::SceneObject& object, std::shared_ptr<engine::AnimationClip> clip) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // A single state with no others to move to, in a controller made for this object alone.
  controller->states = {{"Show", std::move(clip), "", {}}};
  auto& animator = object.addComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(controller);
  return animator;
}

}  // namespace blobfall::window
