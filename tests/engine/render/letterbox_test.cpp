#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LetterboxTest, FitsTheLargestCentredPortraitRectangle) {
  struct Case {
    int width, height;
    PixelRect expected;
  };
  for (const Case& c : {
           Case{540, 960, {0, 0, 540, 960}},        // exact
           Case{1920, 1080, {656, 0, 608, 1080}},   // landscape: bars left and right
           Case{540, 1200, {0, 120, 540, 960}},     // too tall: bars top and bottom
           Case{1081, 1920, {0, 0, 1080, 1920}},    // one pixel over stays centred
           Case{0, 960, {0, 0, 0, 0}},              // minimised
       }) {
    const PixelRect r = letterbox(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine
