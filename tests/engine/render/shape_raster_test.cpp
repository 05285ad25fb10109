/*
 * Rasterises shapes into alpha masks and samples them to check coverage, proportions and soft
 * edges. The coverage table gives its points as fractions, so it holds for whatever size a mask
 * has, while the other tests read pixels directly. Alpha runs from 0 to 255, and v grows
 * downwards, so the triangle's apex is near v = 0.
 */
#include "engine/render/shape_raster.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// Alpha at a point given in fractions of the mask's width and height.
int alphaAt(const ShapeMask& m, float u, float v) {
  // Clamping to the last pixel keeps a fraction of 1.0 from reading one past the end.
  return m.at(std::min(m.width - 1, static_cast<int>(u * static_cast<float>(m.width))),
              std::min(m.height - 1, static_cast<int>(v * static_cast<float>(m.height))));
}

TEST(ShapeRasterTest, EachShapeCoversWhereItShould) {
  struct Case {
    Shape shape;
    float u, v;
    bool covered;
  };
  const Case cases[] = {
      {Shape::Circle, 0.5f, 0.5f, true},      {Shape::Circle, 0.02f, 0.02f, false},
      {Shape::Square, 0.0f, 0.0f, true},      {Shape::RoundedRect, 0.5f, 0.03f, true},
      {Shape::RoundedRect, 0.01f, 0.01f, false}, {Shape::Triangle, 0.5f, 0.1f, true},
      {Shape::Triangle, 0.1f, 0.1f, false},   {Shape::Triangle, 0.1f, 0.95f, true},
      {Shape::Diamond, 0.5f, 0.5f, true},     {Shape::Diamond, 0.1f, 0.1f, false},
      {Shape::Ring, 0.5f, 0.5f, false},       {Shape::Ring, 0.5f, 0.1f, true},
      {Shape::Star, 0.5f, 0.5f, true},        {Shape::Star, 0.5f, 0.03f, true},
      {Shape::Star, 0.5f, 0.9f, false},       {Shape::Capsule, 0.5f, 0.05f, true},
      {Shape::Capsule, 0.05f, 0.02f, false},  {Shape::Capsule, 0.02f, 0.5f, true},
  };
  for (const Case& c : cases) {
    const ShapeMask mask = rasterizeShape(c.shape);
    const int a = alphaAt(mask, c.u, c.v);
    // Alphas from 30 to 200 fail either way, so a sample point must lie clear of a shape's soft
    // edge.
    if (c.covered)
      EXPECT_GT(a, 200) << static_cast<int>(c.shape) << " at " << c.u << "," << c.v;
    else
      EXPECT_LT(a, 30) << static_cast<int>(c.shape) << " at " << c.u << "," << c.v;
  }
}

TEST(ShapeRasterTest, CapsulesStandTwiceAsTallAsWide) {
  const ShapeMask capsule = rasterizeShape(Shape::Capsule);
  EXPECT_EQ(capsule.height, capsule.width * 2);
  const ShapeMask none = rasterizeShape(Shape::None);
  // A product of 1 means a single pixel, and it must be fully opaque.
  EXPECT_EQ(none.width * none.height, 1);
  EXPECT_EQ(none.at(0, 0), 255);
}

TEST(ShapeRasterTest, CircleEdgeIsSoftAndGlowFallsOffSmoothly) {
  const ShapeMask circle = rasterizeShape(Shape::Circle);
  std::set<int> edge;
  const int row = circle.height / 2;
  // The left quarter of the middle row crosses the rim once. Fully clear and fully opaque give at
  // most two values, so four distinct ones prove at least two partial alphas.
  for (int x = 0; x < circle.width / 4; ++x) edge.insert(circle.at(x, row));
  EXPECT_GE(edge.size(), 4u) << "several partial alphas across the rim";
  const ShapeMask glow = rasterizeShape(Shape::Glow);
  const int mid = glow.height / 2;
  EXPECT_EQ(glow.at(0, mid), 0);
  EXPECT_GT(glow.at(mid, mid), 250);
  // Equal neighbours are allowed, but alpha may not drop on the way to the centre.
  for (int x = 1; x <= mid; ++x) EXPECT_GE(glow.at(x, mid), glow.at(x - 1, mid));
}

}  // namespace
}  // namespace engine
