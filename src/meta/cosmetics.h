#pragma once
// The cosmetics, one row each: the name each is sold, owned and worn under, the slot it is
// worn in, the name of its model on a wearing blob, the title the screens show, its price and
// its picture. The shop's shelf, the wardrobe and the collection list them in this order, and
// every blob carries one model per row.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace blobfall {

/// The slot keys, indexed by `Cosmetic::slot`.
inline constexpr std::array<std::string_view, 3> kCosmeticSlots{"Hat", "Glasses", "Mustache"};

/// One piece of a cosmetic's picture, in blob widths (y up) around the point where it is worn:
/// a hat's around the top of the blob, glasses' around the middle between the eyes, a
/// mustache's under them.
struct CosmeticPiece {
  engine::Shape shape = engine::Shape::Square;
  engine::Vec2 at{};
  engine::Vec2 size{};
  /// Anticlockwise, y up.
  float degrees = 0.0f;
  engine::Color color{};
};

struct Cosmetic {
  std::string_view item;
  std::size_t slot;
  std::string_view model;
  /// What the shop and the collection call it.
  std::string_view title;
  /// Coins in the shop.
  int price;
  std::span<const CosmeticPiece> picture;
  std::string_view slotKey() const { return kCosmeticSlots[slot]; }
};

/// A list of cosmetics: the game's own is `kCosmetics`.
using CosmeticCatalogue = std::span<const Cosmetic>;

/// The game's cosmetics.
extern const CosmeticCatalogue kCosmetics;

/// `item`'s row in `catalogue`; null for a name that is no cosmetic there.
const Cosmetic* findCosmetic(CosmeticCatalogue catalogue, std::string_view item);

/// The item the end screen gives for the first win.
inline constexpr std::string_view kWinnersGlasses = "Nerd";

}  // namespace blobfall
