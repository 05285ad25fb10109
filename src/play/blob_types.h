#pragma once
// The four blob types, one row each: the name and the colour a blob, a goal, an icon or a menu picture of
// that type is drawn in, the shape mark that tells the types apart without colour, and the
// words its power is announced with. A blob type is the row's index: 0 blue, 1 yellow,
// 2 green, 3 red.

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "play/preference_keys.h"

namespace blobfall {

struct BlobType {
  /// The colour's name as the player reads it.
  std::string_view name;
  /// The colour, 0 to 255 per channel, as scene authors give it.
  std::array<int, 3> rgb;
  engine::Shape mark;
  /// What the power intro says when this colour's power starts.
  std::string_view powerText;

  /// The colour, opaque.
  constexpr engine::Color colour() const { return engine::Color::rgba8(rgb[0], rgb[1], rgb[2]); }
};

inline constexpr int kBlobTypeCount = 4;

inline constexpr std::array<BlobType, kBlobTypeCount> kBlobTypes{{
    {"blue", {70, 150, 255}, engine::Shape::Circle, "BLUE POWER!\nEvery goal takes blue"},
    {"yellow", {255, 214, 70}, engine::Shape::Triangle, "YELLOW POWER!\nEvery goal takes yellow"},
    {"green", {90, 225, 120}, engine::Shape::Square, "GREEN POWER!\nEvery goal takes green"},
    {"red", {255, 86, 96}, engine::Shape::Diamond, "RED POWER!\nEvery goal takes red"},
}};

/// `type`'s row; types are 0 … `kBlobTypeCount` − 1.
constexpr const BlobType& blobType(int type) { return kBlobTypes[static_cast<std::size_t>(type)]; }

/// The type whose colour is called `name`, at compile time: a name not in the table does not
/// compile.
consteval int blobTypeNamed(std::string_view name) {
  for (int type = 0; type < kBlobTypeCount; ++type)
    if (blobType(type).name == name) return type;
  throw "no blob type of that name";
}

/// The colours of all types, by type.
constexpr std::array<engine::Color, kBlobTypeCount> blobColours() {
  std::array<engine::Color, kBlobTypeCount> colours{};
  for (int type = 0; type < kBlobTypeCount; ++type) colours[static_cast<std::size_t>(type)] = blobType(type).colour();
  return colours;
}

static_assert(keys::kDelivered.size() == kBlobTypeCount, "one delivered count per blob type");

}  // namespace blobfall
