// The world-space renderers: what each one hands the draw list.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail.h"

namespace engine {
namespace {

// The result refers to geometry held through the list, so callers keep the list in a named local
// for as long as they use it.
const DrawGeometry& only(const DrawList& list) {
  EXPECT_EQ(list.size(), 1u);
  return list.sorted().front()->geometry;
}

TEST(SpriteRendererTest, QuadAndBoundsFollowWorldScaleAndRotation) {
  struct Case {
    float degrees;
    Vec3 scale;
    Vec2 extents;
  };
  // The extents are half the world bounding box of a 2 × 1 quad. A turn of 90° swaps them, and at
  // 45° both are (1 + 0.5) · 0.70711 = 1.06066. The mirrored case gives 0.5 · 3 = 1.5: a negative
  // scale must not make an extent negative.
  for (const Case& c : {Case{0.0f, {1.0f, 1.0f, 1.0f}, {1.0f, 0.5f}}, Case{90.0f, {1.0f, 1.0f, 1.0f}, {0.5f, 1.0f}},
                        Case{0.0f, {2.0f, -3.0f, 1.0f}, {2.0f, 1.5f}}, Case{45.0f, {1.0f, 1.0f, 1.0f}, {1.06066f, 1.06066f}}}) {
    Scene scene;
    SceneObject& parent = scene.createObject("parent");
    parent.setLocalScale(c.scale);
    SceneObject& object = scene.createObject("sprite", &parent);
    // This is a world position: the bounds centre below equals it even where the parent scales by
    // 2 and -3.
    object.setPosition({4.0f, -1.0f, 0.0f});
    object.setRotation(c.degrees);
    auto& sprite = object.addComponent<SpriteRenderer>();
    sprite.size = {2.0f, 1.0f};
    EXPECT_EQ(sprite.boundsCentre(), (Vec2{4.0f, -1.0f}));
    EXPECT_NEAR(sprite.boundsExtents().x, c.extents.x, 1e-4f) << c.degrees;
    EXPECT_NEAR(sprite.boundsExtents().y, c.extents.y, 1e-4f) << c.degrees;
    DrawList list;
    sprite.draw(list);
    // The drawn corners must lie inside the reported bounds, so that the two cannot drift apart.
    for (const DrawVertex& v : only(list).vertices) {
      EXPECT_LE(std::abs(v.position.x - 4.0f), c.extents.x + 1e-4f);
      EXPECT_LE(std::abs(v.position.y + 1.0f), c.extents.y + 1e-4f);
    }
  }
}

TEST(SpriteRendererTest, TransparentSpritesDrawNothing) {
  Scene scene;
  auto& sprite = scene.createObject("s").addComponent<SpriteRenderer>();
  sprite.color.a = 0.0f;
  DrawList list;
  sprite.draw(list);
  EXPECT_EQ(list.size(), 0u);
}

TEST(MeshTest, BoundsCoverEveryVertex) {
  Mesh mesh;
  // With no vertices boundsMin must be zero, whereas a minimum search started from infinity would
  // leave infinity there.
  mesh.recalculateBounds();
  EXPECT_EQ(mesh.boundsMin, (Vec2{}));
  // No single vertex holds a corner of the bounds: the minimum takes x from the second and y from
  // the third, and the maximum does the reverse.
  mesh.vertices = {{1.0f, 2.0f, 0.0f}, {-3.0f, 5.0f, 0.0f}, {2.0f, -1.0f, 0.0f}};
  mesh.recalculateBounds();
  EXPECT_EQ(mesh.boundsMin, (Vec2{-3.0f, -1.0f}));
  EXPECT_EQ(mesh.boundsMax, (Vec2{2.0f, 5.0f}));
}

TEST(MeshRendererTest, DrawsTheMeshThroughItsTransformInItsMaterialColour) {
  Scene scene;
  SceneObject& object = scene.createObject("blob");
  object.setPosition({10.0f, 0.0f, 0.0f});
  object.setRotation(90.0f);
  object.setLocalScale({2.0f, 2.0f, 1.0f});
  auto& renderer = object.addComponent<MeshRenderer>();
  renderer.texture = Shape::Circle;
  renderer.material.setColor({0.2f, 0.4f, 0.6f, 0.5f});
  renderer.mesh.vertices = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  renderer.mesh.uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
  // The second triangle names a vertex the mesh lacks and must be dropped.
  renderer.mesh.triangles = {0, 1, 2, 0, 2, 9};
  DrawList list;
  renderer.draw(list);
  const DrawGeometry& g = only(list);
  EXPECT_EQ(g.texture, Shape::Circle);
  EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(g.vertices.size(), 3u);
  // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), (0, 2) and finally
  // (10, 2), while (0, 1) becomes (0, 2), (-2, 0) and finally (8, 0).
  EXPECT_NEAR(g.vertices[1].position.x, 10.0f, 1e-5f);
  EXPECT_NEAR(g.vertices[1].position.y, 2.0f, 1e-5f);
  EXPECT_NEAR(g.vertices[2].position.x, 8.0f, 1e-5f);
  EXPECT_EQ(g.vertices[2].uv, (Vec2{0.0f, 1.0f}));
  EXPECT_EQ(g.vertices[0].color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  renderer.material.setColorProperty("_EmissionColor", {0.9f, 0.1f, 0.0f, 1.0f});
  DrawList glowing;
  renderer.draw(glowing);
  // Emission is added to the base colour and clamped: red 0.2 + 0.9 = 1.1 becomes 1.0, green 0.4 +
  // 0.1 gives 0.5, and alpha keeps the base 0.5 although the emission's alpha is 1.
  EXPECT_EQ(only(glowing).vertices[0].color, (Color{1.0f, 0.5f, 0.6f, 0.5f}));
}

// Moves one object in steps of 0.1 s and looks at the ribbon its trail draws. The raw pointers
// refer to an object and component made through `scene`, so they are of use only while the
// fixture's scene lives.
class TrailTest : public ::testing::Test {
 protected:
  TrailTest() {
    Time::reset();
    object = &scene.createObject("mover");
    trail = &object->addComponent<Trail>();
    trail->lifetime = 0.5f;
    trail->width = 1.0f;
  }
  // The position is set before the late update runs, so that the frame's trail point is taken at
  // the new place.
  void moveAndStep(Vec2 to) {
    object->setPosition({to.x, to.y, 0.0f});
    Time::beginFrame(0.1f);
    scene.runStart();
    scene.runLateUpdate();
  }
  Scene scene;
  SceneObject* object = nullptr;
  Trail* trail = nullptr;
};

TEST_F(TrailTest, RecordsOnlyWhileEmittingAndFadesTowardsTheTail) {
  moveAndStep({0.0f, 0.0f});
  DrawList idle;
  trail->draw(idle);
  EXPECT_EQ(idle.size(), 0u);
  trail->setEmitting(true);
  // The four points are 0.3, 0.2, 0.1 and 0 s old when drawn, all within the 0.5 s lifetime, so
  // none has expired and each gives two vertices.
  for (int i = 0; i < 4; ++i) moveAndStep({static_cast<float>(i), 0.0f});
  DrawList list;
  trail->draw(list);
  const DrawGeometry& ribbon = only(list);
  ASSERT_EQ(ribbon.vertices.size(), 8u);
  // Pairs of vertices from tail to head: width and alpha grow towards the head.
  const auto width = [&](int pair) { return std::abs(ribbon.vertices[pair * 2].position.y - ribbon.vertices[pair * 2 + 1].position.y); };
  for (int pair = 1; pair < 4; ++pair) {
    EXPECT_GT(width(pair), width(pair - 1));
    EXPECT_GT(ribbon.vertices[pair * 2].color.a, ribbon.vertices[pair * 2 - 2].color.a);
  }
  // The newest point has age zero and so shows the full width and the trail's own alpha.
  EXPECT_NEAR(width(3), 1.0f, 1e-5f);
  EXPECT_NEAR(ribbon.vertices[6].color.a, trail->color.a, 1e-5f);
}

TEST_F(TrailTest, PointsExpireAfterTheirLifetime) {
  trail->setEmitting(true);
  moveAndStep({0.0f, 0.0f});
  moveAndStep({1.0f, 0.0f});
  trail->setEmitting(false);
  // Six frames of 0.1 s age even the newest point to 0.6 s, past the 0.5 s lifetime. The object
  // stays put and emission is off, so no new points replace the old.
  for (int i = 0; i < 6; ++i) moveAndStep({1.0f, 0.0f});
  DrawList list;
  trail->draw(list);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace engine
