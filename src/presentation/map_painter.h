#pragma once
// The brush of the painted map backdrops: sky gradients, ridges of hills and peaks with a lit
// rim, lit planets, soft glows, star fields and pines. Every stroke becomes world-space
// triangles once, when a look is painted; drawing then only hands them on.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"

namespace blobfall {

/// One batch of a backdrop. A breathing stroke swings its alpha over time.
struct BackdropStroke {
  engine::DrawGeometry geometry;
  /// Added to the backdrop's sorting order, so effects can slip between far and near strokes.
  int depth = 0;
  /// Share of the alpha that swings (0: steady), radians per second, and where the swing starts.
  float pulse = 0.0f;
  float pulseRate = 1.0f;
  float pulsePhase = 0.0f;
};

/// An aurora curtain: a wavy lower edge that glows and fades upwards, swaying over time.
struct AuroraRibbon {
  float baseY = 0.0f;
  float height = 3.0f;
  float amplitude = 0.8f;
  /// Radians of sway per world unit along x, and per second.
  float waveNumber = 0.6f;
  float speed = 0.3f;
  float phase = 0.0f;
  /// The edge's colour at the left and the right end.
  engine::Color left{};
  engine::Color right{};
};

/// Everything a backdrop paints for one look.
struct BackdropPicture {
  std::vector<BackdropStroke> strokes;
  std::vector<AuroraRibbon> ribbons;
};

/// A colour at a height of the sky.
struct SkyStop {
  float y = 0.0f;
  engine::Color colour{};
};

/// The colours of a ridge: a lit rim along its crest melting into its face, which darkens
/// towards the floor.
struct RidgeColours {
  engine::Color rim{};
  engine::Color top{};
  engine::Color bottom{};
  float rimDepth = 0.25f;
};

/// A sphere lit from one side.
struct PlanetLook {
  engine::Vec2 centre{};
  float radius = 1.0f;
  engine::Color lit{};
  engine::Color shade{};
  /// Unit direction towards the light.
  engine::Vec2 light{-0.6f, 0.8f};
  /// The soft halo behind it (alpha 0: none).
  engine::Color halo{};
};

class BackdropPainter {
 public:
  /// Left, right, bottom and top of what any look paints: the camera's view and a margin.
  static constexpr float kLeft = -7.0f;
  static constexpr float kRight = 7.0f;
  static constexpr float kBottom = -11.5f;
  static constexpr float kTop = 12.5f;

  /// The same seed paints the same scenery.
  explicit BackdropPainter(std::uint64_t seed) : rng_(seed) {}

  /// The whole backdrop in bands between `stops`, given from the top down.
  void sky(const std::vector<SkyStop>& stops);
  /// A crest line given left to right, filled down to the bottom edge.
  void ridge(const std::vector<engine::Vec2>& crest, const RidgeColours& colours, int depth = 0);
  /// One quad of a built-in shape.
  BackdropStroke& sprite(engine::Shape shape, engine::Vec2 centre, engine::Vec2 size, float degrees,
                         engine::Color colour, engine::BlendMode blend = engine::BlendMode::Alpha, int depth = 0);
  /// A planet's ring around `centre`, tilted `degrees`: its far half goes behind a planet
  /// painted next, its near half (`front`) over it.
  void ringHalf(engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color colour, bool front, int depth);
  void planet(const PlanetLook& look, int depth = 0);
  /// `count` small round stars scattered between `min` and `max` (that box turned `tilt`
  /// degrees about its centre), each of a random size and brightness up to `colour`.
  void stars(int count, engine::Vec2 min, engine::Vec2 max, float sizeMin, float sizeMax, engine::Color colour,
             int depth = 0, float tilt = 0.0f);
  /// `count` pines standing on `crest` (between its ends), `heightMin` to `heightMax` tall.
  void pines(const std::vector<engine::Vec2>& crest, int count, float heightMin, float heightMax,
             engine::Color colour, int depth = 0);
  /// A glowing line through `points`, `width` wide, its colour running from `from` to `to`;
  /// a `soft` one fades out towards both sides.
  void streak(const std::vector<engine::Vec2>& points, float width, engine::Color from, engine::Color to,
              int depth = 0, bool soft = false);

  /// A rolling crest across the view around `baseY`: a few swells of up to `amplitude`.
  std::vector<engine::Vec2> hills(float baseY, float amplitude, float waveNumber);
  /// A jagged crest through `peaks` (left to right): straight flanks roughened by `jag`.
  std::vector<engine::Vec2> peaks(const std::vector<engine::Vec2>& corners, float jag);

  engine::Rng& rng() { return rng_; }
  /// The painted picture; the painter is empty afterwards.
  BackdropPicture take() { return std::move(picture_); }
  /// Adds a curtain of aurora that the backdrop sways as it draws.
  void aurora(const AuroraRibbon& ribbon) { picture_.ribbons.push_back(ribbon); }

 private:
  BackdropStroke& stroke(engine::Shape texture, engine::BlendMode blend, int depth);
  /// The full width from `top` down to `bottom` in flat bands coloured by their height.
  void bands(float top, float bottom, int depth, const std::function<engine::Color(float)>& colourAt);
  engine::Rng rng_;
  BackdropPicture picture_;
};

/// Colour helpers for painting.
engine::Color mixColour(engine::Color a, engine::Color b, float t);
engine::Color withAlpha(engine::Color c, float alpha);

}  // namespace blobfall
