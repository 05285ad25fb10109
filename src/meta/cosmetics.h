#pragma once
// The nine cosmetics: the name each is sold, owned and worn under, the slot key it is worn
// in, the name of its model on a wearing blob and the title the screens show. In the order
// `Accessories` holds them.

#include <array>
#include <cstddef>
#include <string_view>

namespace blobfall {

/// The slot keys, indexed by `Cosmetic::slot`.
inline constexpr std::array<std::string_view, 3> kCosmeticSlots{"Hat", "Glasses", "Mustache"};

struct Cosmetic {
  std::string_view item;
  std::size_t slot;
  std::string_view model;
  /// What the shop and the collection call it.
  std::string_view title;
  std::string_view slotKey() const { return kCosmeticSlots[slot]; }
};

inline constexpr std::array<Cosmetic, 9> kCosmetics{{
    {"Wizard", 0, "WizardHat", "Wizard Hat"},
    {"Gentleman", 0, "GentlemanHat", "Top Hat"},
    {"Avatar", 0, "Avatar", "Propeller Cap"},
    {"TurkHat", 0, "TurkHat", "Fez"},
    {"Nerd", 1, "NerdGlasses", "Nerd Glasses"},
    {"3D", 1, "_3DGlasses", "3D Glasses"},
    {"VR", 1, "VRGlasses", "VR Headset"},
    {"Pizza", 2, "PizzaMustache", "Chef Mustache"},
    {"Wisdom", 2, "WisdomMustache", "Sage Mustache"},
}};

/// The item the end screen gives for the first win.
inline constexpr std::string_view kWinnersGlasses = "Nerd";

}  // namespace blobfall
