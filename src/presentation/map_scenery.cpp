/*
 * Paints one backdrop as a series of painter calls, from the sky to the nearest shapes.
 * `paintMapLook` seeds a painter, hands it to one scene function and takes the finished picture
 * out. Strokes are appended in call order, and those of equal depth rely on that order for what
 * covers what. Stars, pines, hills and peaks draw from one random sequence, so adding or moving
 * such a call changes the random scenery after it.
 */
#include "presentation/map_scenery.h"

#include <vector>

namespace blobfall {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::Shape;
using engine::Vec2;

constexpr float kL = BackdropPainter::kLeft;
constexpr float kR = BackdropPainter::kRight;
/// Far strokes sit at depth 0, near ones here: the star twinkles of the space look slip in between.
constexpr int kNear = 2;

// Channels run from 0 to 255 but alpha is already a fraction: rgb(150, 40, 140, 0.30f) gives about
// 0.59, 0.16, 0.55, 0.30.
constexpr Color rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

void paintSpace(BackdropPainter& p) {
  // Heights must fall from stop to stop. At y = 5 the mix is (9 - 5) / (9 - 1) = 0.5, halfway
  // between the first two colours; above 9 and below -7 the end colours stay flat.
  p.sky({{9.0f, rgb(6, 5, 24)}, {1.0f, rgb(16, 10, 44)}, {-7.0f, rgb(32, 14, 58)}});
  // Nebulae and a faint band of the galaxy across the sky.
  p.sprite(Shape::Glow, {3.5f, 5.5f}, {9.0f, 7.0f}, 0.0f, rgb(150, 40, 140, 0.30f), BlendMode::Additive);
  p.sprite(Shape::Glow, {-4.0f, -3.0f}, {9.0f, 8.0f}, 0.0f, rgb(30, 90, 160, 0.30f), BlendMode::Additive);
  std::vector<Vec2> galaxy;
  // Runs from (-7.49, -10.45) to (6.29, 11.65), climbing at atan(0.85 / 0.53), about 58 degrees.
  // The narrow star strip below is tilted by the same angle, so change both together.
  for (float t = -13.0f; t <= 13.0f; t += 1.0f) galaxy.push_back({-0.6f + 0.53f * t, 0.6f + 0.85f * t});
  p.streak(galaxy, 4.4f, rgb(90, 80, 180, 0.28f), rgb(150, 80, 170, 0.28f), 0, true);
  p.stars(140, {kL, -10.0f}, {kR, 12.0f}, 0.03f, 0.11f, rgb(255, 250, 235));
  p.stars(170, {-14.0f, -0.1f}, {14.0f, 1.3f}, 0.03f, 0.07f, rgb(220, 210, 255, 0.9f), 0, 58.0f);
  // A ringed giant low on the right and a small icy moon high on the left.
  const Vec2 giant{4.4f, -3.6f};
  // The three strokes share a depth, so the order far half, planet, near half is what threads the
  // planet through its ring. The ring reaches 3.7 from the centre against a radius of 2.3, so it
  // sticks out on both sides.
  p.ringHalf(giant, {7.4f, 1.9f}, 14.0f, rgb(240, 200, 170, 0.55f), false, kNear);
  p.planet({giant, 2.3f, rgb(250, 170, 110), rgb(70, 24, 56), {-0.75f, 0.66f}, rgb(255, 130, 90, 0.22f)}, kNear);
  p.ringHalf(giant, {7.4f, 1.9f}, 14.0f, rgb(240, 200, 170, 0.7f), true, kNear);
  p.planet({{-4.3f, 7.0f}, 0.7f, rgb(170, 225, 250), rgb(40, 60, 130), {0.8f, -0.6f}, {}},
           kNear);
  p.planet({{1.3f, 7.5f}, 0.3f, rgb(255, 160, 210), rgb(60, 20, 70), {-0.8f, 0.6f}, {}}, kNear);
}

void paintWinterNight(BackdropPainter& p) {
  p.sky({{10.0f, rgb(5, 10, 32)}, {2.0f, rgb(14, 34, 78)}, {-5.0f, rgb(36, 78, 130)}});
  p.stars(90, {kL, -2.0f}, {kR, 12.0f}, 0.03f, 0.09f, rgb(235, 245, 255));
  const Vec2 moon{-1.2f, 7.3f};
  // `sprite` returns a reference into the painter's growing list, which the next stroke may move,
  // so `pulse` is set at once.
  p.sprite(Shape::Glow, moon, {9.0f, 9.0f}, 0.0f, rgb(120, 170, 255, 0.35f), BlendMode::Additive).pulse = 0.15f;
  p.planet({moon, 1.0f, rgb(255, 252, 235), rgb(190, 200, 220), {0.5f, 0.5f}, {}});
  // These spots are in world units, not relative to `moon`, so they must move with it. The last
  // reaches about 0.63 + 0.09 = 0.72 from the centre, inside the radius of 1.
  for (const auto& [at, r] : {std::pair{Vec2{-1.5f, 7.5f}, 0.2f}, {Vec2{-0.8f, 6.9f}, 0.14f}, {Vec2{-1.0f, 7.9f}, 0.09f}})
    p.sprite(Shape::Circle, at, {r * 2.0f, r * 2.0f}, 0.0f, rgb(200, 205, 220, 0.7f));
  // The crest is kept because each `hills` call draws new phases: the pines need the same line the
  // ridge was filled from.
  const auto far = p.hills(-3.2f, 0.9f, 0.45f);
  p.ridge(far, {rgb(170, 200, 240), rgb(60, 92, 140), rgb(40, 66, 110), 0.18f});
  p.pines(far, 9, 0.7f, 1.1f, rgb(32, 56, 96));
  const auto mid = p.hills(-5.0f, 0.8f, 0.6f);
  p.ridge(mid, {rgb(220, 235, 255), rgb(92, 126, 176), rgb(46, 72, 118), 0.22f});
  p.pines(mid, 8, 1.2f, 1.8f, rgb(18, 38, 70));
  const auto near = p.hills(-7.1f, 0.6f, 0.5f);
  p.ridge(near, {rgb(190, 210, 240), rgb(70, 96, 146), rgb(22, 36, 70), 0.16f});
}

void paintVolcano(BackdropPainter& p) {
  p.sky({{10.0f, rgb(16, 6, 14)}, {3.0f, rgb(44, 12, 24)}, {-3.0f, rgb(110, 28, 22)}, {-7.0f, rgb(200, 70, 24)}});
  // A hazy red moon, drifting ash and the glow the lava throws on the smoke.
  p.sprite(Shape::Glow, {1.6f, 7.5f}, {5.0f, 5.0f}, 0.0f, rgb(255, 90, 60, 0.3f), BlendMode::Additive);
  p.planet({{1.6f, 7.5f}, 0.85f, rgb(255, 160, 110), rgb(120, 30, 40), {-0.6f, -0.8f}, {}});
  p.sprite(Shape::Glow, {-2.0f, 8.5f}, {13.0f, 3.6f}, 0.0f, rgb(8, 2, 6, 0.5f));
  p.sprite(Shape::Glow, {3.0f, 2.5f}, {11.0f, 3.2f}, 0.0f, rgb(20, 6, 10, 0.45f));
  p.stars(30, {kL, 4.0f}, {kR, 12.0f}, 0.03f, 0.07f, rgb(255, 200, 170, 0.7f));
  const auto range = p.peaks({{kL, -3.0f}, {-5.0f, -1.6f}, {-3.6f, -2.6f}, {-2.0f, -0.2f}, {-1.2f, 0.3f},
                              {-0.6f, 0.1f}, {0.0f, 0.3f}, {0.8f, -0.1f}, {2.6f, -2.4f}, {4.2f, -1.5f}, {kR, -3.2f}},
                             0.08f);
  p.ridge(range, {rgb(150, 50, 40), rgb(52, 20, 26), rgb(26, 10, 16), 0.2f});
  // The crater's glow and the streams running down the cone.
  p.sprite(Shape::Glow, {-0.6f, 0.4f}, {4.5f, 3.0f}, 0.0f, rgb(255, 140, 40, 0.6f), BlendMode::Additive).pulse = 0.3f;
  // Both streams start just under the crater's dip, where the crest lies at about y = 0.1 to 0.2;
  // if those corners move, these points and the glow must follow.
  p.streak({{-0.8f, 0.15f}, {-1.3f, -0.8f}, {-1.5f, -1.9f}, {-2.1f, -3.2f}}, 0.13f, rgb(255, 210, 90, 0.9f),
           rgb(255, 70, 20, 0.2f));
  p.streak({{-0.3f, 0.1f}, {0.1f, -1.0f}, {0.7f, -1.8f}, {0.9f, -3.0f}}, 0.1f, rgb(255, 200, 80, 0.85f),
           rgb(255, 60, 20, 0.15f));
  const auto lake = p.hills(-7.9f, 0.1f, 1.1f);
  p.ridge(lake, {rgb(255, 190, 80), rgb(220, 80, 20), rgb(120, 20, 10), 0.2f}, kNear);
  p.sprite(Shape::Glow, {0.0f, -7.9f}, {16.0f, 2.6f}, 0.0f, rgb(255, 100, 30, 0.4f), BlendMode::Additive, kNear)
      .pulse = 0.25f;
  const auto rocksLeft = p.peaks({{kL, -5.0f}, {-5.2f, -5.6f}, {-3.8f, -7.4f}, {-2.6f, -9.0f}}, 0.06f);
  const auto rocksRight = p.peaks({{2.6f, -9.0f}, {4.0f, -7.0f}, {5.4f, -6.2f}, {kR, -5.4f}}, 0.06f);
  // A ridge follows its crest only down to the lowest point less `rimDepth`, here -9.0 - 0.12 =
  // -9.12. Below that its bands cross the whole width, so the lava shows between the rocks only
  // above that height.
  for (const auto& rocks : {rocksLeft, rocksRight})
    p.ridge(rocks, {rgb(200, 80, 40), rgb(40, 14, 18), rgb(18, 6, 10), 0.12f}, kNear);
}

void paintAurora(BackdropPainter& p) {
  p.sky({{10.0f, rgb(6, 16, 40)}, {4.0f, rgb(20, 36, 86)}, {-1.0f, rgb(70, 52, 120)}, {-4.5f, rgb(190, 100, 140)},
         {-7.0f, rgb(250, 170, 130)}});
  p.stars(70, {kL, 2.0f}, {kR, 12.0f}, 0.03f, 0.08f, rgb(230, 240, 255, 0.9f));
  p.sprite(Shape::Glow, {1.5f, -5.5f}, {16.0f, 6.0f}, 0.0f, rgb(255, 190, 150, 0.35f), BlendMode::Additive);
  // Speeds of opposite sign sway the two curtains against each other, with cycles of about 2 * pi
  // / 0.35 = 18 and 25 seconds.
  p.aurora({5.2f, 4.2f, 0.9f, 0.55f, 0.35f, 0.0f, rgb(60, 255, 170, 0.55f), rgb(80, 200, 255, 0.5f)});
  p.aurora({3.4f, 3.0f, 0.7f, 0.8f, -0.25f, 2.0f, rgb(150, 110, 255, 0.35f), rgb(60, 255, 190, 0.45f)});
  const auto far = p.peaks({{kL, -3.6f}, {-4.6f, -1.8f}, {-3.0f, -3.0f}, {-0.8f, -0.9f}, {1.6f, -3.2f}, {3.4f, -1.4f},
                            {5.2f, -2.8f}, {kR, -2.0f}},
                           0.1f);
  p.ridge(far, {rgb(250, 200, 220), rgb(96, 78, 140), rgb(54, 48, 100), 0.22f});
  const auto near = p.peaks({{kL, -5.6f}, {-3.6f, -4.2f}, {-1.0f, -6.2f}, {1.8f, -4.6f}, {4.4f, -6.0f},
                             {kR, -4.8f}},
                            0.08f);
  p.ridge(near, {rgb(220, 215, 245), rgb(60, 62, 118), rgb(30, 32, 74), 0.24f});
  const auto lake = p.hills(-7.5f, 0.04f, 0.7f);
  p.ridge(lake, {rgb(200, 170, 210), rgb(80, 70, 130), rgb(20, 24, 60), 0.1f}, kNear);
}

}  // namespace

BackdropPicture paintMapLook(int look) {
  // Each look has its own fixed seed: the same scenery every time it is chosen.
  BackdropPainter painter(0x5eed0000u + static_cast<std::uint64_t>(look));
  switch (look) {
    case 0: paintSpace(painter); break;
    case 1: paintWinterNight(painter); break;
    case 2: paintVolcano(painter); break;
    case 3: paintAurora(painter); break;
    default: break;
  }
  return painter.take();
}

}  // namespace blobfall
