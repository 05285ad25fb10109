#include "scenes/menu_world.h"

#include <array>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "play/blob_types.h"
#include "play/menu_blob_creator.h"
#include "presentation/bill_board.h"
#include "presentation/full_screen_transform.h"
#include "presentation/movement.h"
#include "presentation/reset_axis_menu.h"
#include "scenes/blob_template.h"
#include "scenes/menu_widgets.h"
#include "scenes/motion_gate.h"

namespace blobfall {
namespace {

using engine::SceneObject;
using engine::Vec2;

// The play field's view, so a blob is as big as in a level; the hills rise to where the
// shower takes its blobs away, so none vanishes in sight.
constexpr float kViewCentre = 0.5f;
constexpr float kViewHalfHeight = 11.0f;
constexpr float kViewTop = kViewCentre + kViewHalfHeight;
constexpr float kHillTop = MenuBlobCreator::kFallenBelow + 1.4f;
/// Over the blobs and their cosmetics, under the screens.
constexpr int kHillOrder = 40;

SceneObject& sprite(engine::Scene& scene, const char* name, Vec2 at, Vec2 size, engine::Shape shape,
                    engine::Color colour, int order) {
  SceneObject& object = scene.createObject(name);
  object.setPosition({at.x, at.y, 0.0f});
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  renderer.shape = shape;
  renderer.size = size;
  renderer.color = colour;
  renderer.sortingOrder = order;
  return object;
}

void addCamera(engine::Scene& scene) {
  SceneObject& object = scene.createObject("Main Camera");
  object.setPosition({0.0f, kViewCentre, -10.0f});
  auto& camera = object.addComponent<engine::Camera>();
  camera.orthographicSize = kViewHalfHeight;
  camera.background = {0.0f, 0.0f, 0.0f, 1.0f};
  // Behind it, one over the whole window in the sky's colour, so the bars beside a 9:16
  // menu are night sky, not black.
  SceneObject& window = scene.createObject("BackdropCamera");
  window.setPosition(object.position());
  auto& backdrop = window.addComponent<engine::Camera>();
  backdrop.fillsWindow = true;
  backdrop.orthographicSize = kViewHalfHeight;
  backdrop.background = menu::kNight;
}

// The night sky, stretched over whatever the screen is. One opaque colour, so a redrawn area
// pays a fill for it, not a blend.
void addBackground(engine::Scene& scene) {
  SceneObject& sky =
      sprite(scene, "MenuBackground", {0.0f, kViewCentre}, {1.0f, 1.0f}, engine::Shape::Square, menu::kNight, -100);
  sky.addComponent<FullScreenTransform>().KeepAspectRatio = false;
}

void addHills(engine::Scene& scene) {
  const struct {
    float x;
    float radius;
    float crest;
  } hills[] = {{-4.6f, 4.0f, kHillTop - 0.6f}, {0.6f, 5.0f, kHillTop}, {5.4f, 4.2f, kHillTop - 0.4f}};
  for (const auto& hill : hills)
    sprite(scene, "Hill", {hill.x, hill.crest - hill.radius}, {2.0f * hill.radius, 2.0f * hill.radius},
           engine::Shape::Circle, {0.13f, 0.14f, 0.27f, 1.0f}, kHillOrder);
  sprite(scene, "Ground", {0.0f, kHillTop - 6.0f}, {16.0f, 7.0f}, engine::Shape::Square, {0.13f, 0.14f, 0.27f, 1.0f},
         kHillOrder);
}

SceneObject& addShower(engine::Scene& scene) {
  SceneObject& object = scene.createObject("MenuBlobCreator");
  auto& shower = object.addComponent<MenuBlobCreator>();
  shower.blobTemplate = makeBlobTemplate(scene.sounds(), false);
  shower.color_1 = blobType(0).rgb;
  shower.color_2 = blobType(1).rgb;
  shower.color_3 = blobType(2).rgb;
  shower.color_4 = blobType(3).rgb;
  return object;
}

// Two small lights that wander the sky and bounce off its edges.
void addFireflies(engine::Scene& scene, MotionGate& gate) {
  const struct {
    Vec2 at;
    float speed;
  } flies[] = {{{-2.5f, -1.0f}, 0.012f}, {{2.0f, -4.5f}, 0.009f}};
  for (const auto& fly : flies) {
    SceneObject& object = sprite(scene, "Firefly", fly.at, {0.6f, 0.6f}, engine::Shape::Glow,
                                 {1.0f, 0.9f, 0.55f, 0.55f}, -50);
    auto& movement = object.addComponent<Movement>();
    movement.minPos = {-5.5f, kHillTop};
    movement.maxPos = {5.5f, kViewTop - 1.0f};
    movement.moveSpeed = fly.speed;
    gate.decorations.emplace_back(object);
  }
}

// Stars that drift down through the shower, tumble when a blob knocks them and start again
// from the top; the glint across each stays level whatever way the star turns.
void addFallingStars(engine::Scene& scene, MotionGate& gate) {
  for (int i = 0; i < 2; ++i) {
    SceneObject& star = sprite(scene, "FallingStar", {}, {0.55f, 0.55f}, engine::Shape::Star,
                               {1.0f, 0.84f, 0.3f, 0.85f}, -40);
    auto& body = star.addComponent<engine::RigidBody2D>();
    body.setGravityScale(0.12f + 0.05f * static_cast<float>(i));
    star.addComponent<engine::CircleCollider2D>().setRadius(0.22f);
    star.addComponent<ResetAxisMenu>();
    SceneObject& shine = scene.createObject("Glint", &star);
    auto& glint = shine.addComponent<engine::SpriteRenderer>();
    glint.shape = engine::Shape::Capsule;
    glint.size = {1.1f, 0.06f};
    glint.color = {1.0f, 1.0f, 0.9f, 0.6f};
    glint.sortingOrder = -39;
    shine.addComponent<BillBoard>();
    gate.decorations.emplace_back(star);
  }
}

}  // namespace

void buildMenuWorld(engine::Scene& scene, MotionGate& gate) {
  addCamera(scene);
  addBackground(scene);
  addHills(scene);
  gate.decorations.emplace_back(addShower(scene));
  addFireflies(scene, gate);
  addFallingStars(scene, gate);
}

}  // namespace blobfall
