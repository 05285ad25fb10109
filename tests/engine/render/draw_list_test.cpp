#include "engine/render/drawable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawListTest, SortsWorldBeforeCanvasThenByOrderThenBySubmission) {
  DrawList list;
  list.addText(DrawList::Space::Canvas, -5, {"ui"});
  list.addQuad(DrawList::Space::World, 2, Shape::Circle, {}, {1.0f, 1.0f}, 0.0f, {});
  list.addQuad(DrawList::Space::World, -1, Shape::Square, {}, {1.0f, 1.0f}, 0.0f, {});
  list.addQuad(DrawList::Space::World, 2, Shape::Star, {}, {1.0f, 1.0f}, 0.0f, {});
  const auto sorted = list.sorted();
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0]->geometry.texture, Shape::Square);
  EXPECT_EQ(sorted[1]->geometry.texture, Shape::Circle);
  EXPECT_EQ(sorted[2]->geometry.texture, Shape::Star);
  EXPECT_TRUE(sorted[3]->isText);
}

TEST(DrawListTest, QuadsTurnAndKeepTheTextureUprightInEachSpace) {
  DrawList list;
  list.addQuad(DrawList::Space::World, 0, Shape::Triangle, {1.0f, 1.0f}, {2.0f, 4.0f}, 90.0f, {});
  list.addQuad(DrawList::Space::Canvas, 0, Shape::Triangle, {0.0f, 0.0f}, {2.0f, 2.0f}, 0.0f, {});
  const auto sorted = list.sorted();
  const auto& world = sorted[0]->geometry.vertices;
  ASSERT_EQ(world.size(), 4u);
  // Turned a quarter anticlockwise, the 2-wide, 4-tall quad lies 4 wide and 2 tall.
  for (const DrawVertex& v : world) {
    EXPECT_NEAR(std::abs(v.position.x - 1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.y - 1.0f), 1.0f, 1e-5f);
  }
  // The texture's top row (v = 0) sits at the quad's top: +y in the world, −y on the canvas.
  const auto& canvas = sorted[1]->geometry.vertices;
  for (const DrawVertex& v : canvas) EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 0.0f ? 0.0f : 1.0f);
  DrawList upright;
  upright.addQuad(DrawList::Space::World, 0, Shape::Triangle, {}, {2.0f, 2.0f}, 0.0f, {});
  for (const DrawVertex& v : upright.sorted()[0]->geometry.vertices)
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 0.0f ? 0.0f : 1.0f);
}

TEST(DrawListTest, RoundedRectsKeepTheirCornersWhenStretched) {
  DrawList list;
  list.addRoundedRect(DrawList::Space::Canvas, 0, {50.0f, 10.0f}, {100.0f, 20.0f}, 4.4f, {});
  const DrawGeometry& g = list.sorted()[0]->geometry;
  ASSERT_EQ(g.vertices.size(), 16u);
  EXPECT_EQ(g.indices.size(), 54u);
  // The first row of slices: 0, the corner (radius / 0.88), the far corner, the far edge.
  EXPECT_FLOAT_EQ(g.vertices[0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(g.vertices[1].position.x, 5.0f);
  EXPECT_FLOAT_EQ(g.vertices[2].position.x, 95.0f);
  EXPECT_FLOAT_EQ(g.vertices[3].position.x, 100.0f);
  EXPECT_FLOAT_EQ(g.vertices[1].uv.x, 0.25f);
  // A radius beyond half the short side is held there.
  DrawList pill;
  pill.addRoundedRect(DrawList::Space::Canvas, 0, {0.0f, 0.0f}, {100.0f, 20.0f}, 500.0f, {});
  EXPECT_FLOAT_EQ(pill.sorted()[0]->geometry.vertices[5].position.y, 0.0f);
}

}  // namespace
}  // namespace engine
