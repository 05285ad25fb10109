/*
 * Packs the recipe for a blob into a prefab whose function, buildBlob(), runs on the root of each
 * copy. It adds the physics body, renderer, trail, animator, sound and Blob component to the root,
 * then the eyes, the optional mark and the hidden cosmetics as child objects. Copies share the
 * grab sound and the eye controller. Sorting orders fix the layers from back to front: trail 5,
 * body 10, eyes 20 and 21, cosmetics from 25 downwards, mark 26.
 */
#include "scenes/blob_template.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail.h"
#include "meta/accessories.h"
#include "meta/cosmetics.h"
#include "play/blob.h"
#include "presentation/cosmetic_model.h"
#include "presentation/type_mark.h"

namespace blobfall {
namespace {

using engine::AnimProperty;
using engine::AnimationCurve;

// Eyes narrow while the blob is held and open again with a blink when it is let go.
std::shared_ptr<const engine::AnimatorController> eyeController() {
  // Built on the first call and shared by every blob afterwards, so nothing in it may depend on a
  // particular blob.
  static const auto controller = [] {
    auto squint = std::make_shared<engine::AnimationClip>();
    auto blink = std::make_shared<engine::AnimationClip>();
    // These names must match the child objects made by addEye(), because the curves find their
    // target by name.
    for (const char* eye : {"EyeL", "EyeR"}) {
      squint->setCurve(eye, AnimProperty::LocalScaleY, AnimationCurve{{{0.0f, 1.0f}, {0.08f, 0.3f}}});
      // Starts at 0.3, where the squint ends, so the eye does not jump; it nearly closes at 0.05,
      // overshoots to 1.1 and settles at the full height of 1.
      blink->setCurve(eye, AnimProperty::LocalScaleY,
                      AnimationCurve{{{0.0f, 0.3f}, {0.06f, 0.05f}, {0.12f, 1.1f}, {0.2f, 1.0f}}});
    }
    auto c = std::make_shared<engine::AnimatorController>();
    // Blink names Idle as the state to follow, while Squint names none, so the eyes stay narrow
    // until the blob is let go.
    c->states = {{"Idle", nullptr, "", {}}, {"Squint", squint, "", {}}, {"Blink", blink, "Idle", {}}};
    c->transitions = {{"", engine::nameHash("Squint"), "Squint"}, {"", engine::nameHash("Blink"), "Blink"}};
    return c;
  }();
  return controller;
}

void addEye(engine::SceneObject& blob, const char* name, float x) {
  engine::Scene& scene = blob.scene();
  engine::SceneObject& eye = scene.createObject(name, &blob);
  eye.setLocalPosition({x, 0.08f, 0.0f});
  auto& white = eye.addComponent<engine::SpriteRenderer>();
  white.shape = engine::Shape::Circle;
  white.size = {0.2f, 0.24f};
  white.color = {1.0f, 1.0f, 1.0f, 1.0f};
  white.sortingOrder = 20;
  // A child of the eye, so scaling the eye's height in the clips squashes the pupil along with the
  // white.
  engine::SceneObject& pupil = scene.createObject(std::string(name) + "Pupil", &eye);
  pupil.setLocalPosition({0.012f, -0.02f, 0.0f});
  auto& dark = pupil.addComponent<engine::SpriteRenderer>();
  dark.shape = engine::Shape::Circle;
  dark.size = {0.11f, 0.13f};
  dark.color = {0.08f, 0.07f, 0.12f, 1.0f};
  dark.sortingOrder = 21;
}

// One model per cosmetic, hidden until the player wears it: over the eyes, the mustache
// lowest and the hat on top.
void addAccessories(engine::SceneObject& blob, CosmeticCatalogue catalogue) {
  auto& accessories = blob.addComponent<Accessories>();
  accessories.catalogue = catalogue;
  for (const Cosmetic& cosmetic : catalogue) {
    engine::SceneObject& object = blob.scene().createObject(std::string(cosmetic.model), &blob);
    auto& model = object.addComponent<CosmeticModel>();
    model.item = cosmetic.item;
    model.slot = cosmetic.slot;
    model.picture = cosmetic.picture;
    // A higher slot number is drawn further back: slot 0 gets 25 and slot 2 gets 23. Slots up to 3
    // stay above the pupils at 21.
    model.sortingOrder = 25 - static_cast<int>(cosmetic.slot);
    object.setActive(false);
    // Filled in catalogue order, so a model has the same index as its cosmetic.
    accessories.models.emplace_back(object);
  }
}

void buildBlob(engine::SceneObject& root, bool showMarks, const engine::AudioClipPtr& grabSound,
               CosmeticCatalogue catalogue) {
  root.setTag("Blob");
  auto& body = root.addComponent<engine::RigidBody2D>();
  // Keeps the blob upright, and with it the eyes, mark and hat that hang on this object.
  body.setFreezeRotation(true);
  // Sweeps the motion between steps, so a fast blob does not pass through a thin collider.
  body.setCollisionDetection(engine::CollisionDetection::Continuous);
  auto& capsule = root.addComponent<engine::CapsuleCollider2D>();
  capsule.setSize({0.5f, 0.6f});
  capsule.setDensity(2.0f);

  auto& mesh = root.addComponent<engine::MeshRenderer>();
  mesh.texture = engine::Shape::Circle;
  mesh.sortingOrder = 10;

  auto& trail = root.addComponent<engine::Trail>();
  trail.sortingOrder = 5;

  auto& animator = root.addComponent<engine::Animator>();
  animator.setController(eyeController());

  auto& grab = root.addComponent<engine::AudioSource>();
  grab.clip = grabSound;

  auto& blob = root.addComponent<Blob>();
  blob.springFrequency = BlobFeel::kSpringFrequency;
  blob.springDampingRatio = BlobFeel::kSpringDampingRatio;
  blob.hasSurfaceMaterial = true;
  blob.surfaceMaterial = {BlobFeel::kPointFriction, BlobFeel::kPointBounciness};

  addEye(root, "EyeL", -0.12f);
  addEye(root, "EyeR", 0.12f);
  if (showMarks) {
    engine::SceneObject& mark = root.scene().createObject("Mark", &root);
    mark.setLocalPosition({0.0f, -0.17f, 0.0f});
    // Over the worn cosmetics: a long mustache must not hide the shape a player tells colours by.
    mark.addComponent<TypeMark>().sortingOrder = 26;
  }
  addAccessories(root, catalogue);
}

}  // namespace

engine::Prefab makeBlobTemplate(engine::SoundBank& sounds, bool showMarks, CosmeticCatalogue catalogue) {
  // One clip for every copy: making the sound again for each blob hitched the frame that
  // dropped it.
  engine::AudioClipPtr grabSound = sounds.clip(engine::Synth::grab());
  // Captured by value because the function runs at each instantiation, after this call has
  // returned and its parameters are gone.
  return engine::Prefab{
      "Blob",
      [showMarks, grabSound, catalogue](engine::SceneObject& root) { buildBlob(root, showMarks, grabSound, catalogue); },
      {1.0f, 1.0f, 1.0f}};
}

}  // namespace blobfall
