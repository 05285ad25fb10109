/*
 * Holds the catalogue as constant data: a picture is a list of simple shapes, and a row ties such
 * a list to the names, slot and price of one item. Rows hold spans over the picture arrays, and
 * the public catalogue is itself a span over the rows. Nothing is copied, so pictures and rows
 * must live as long as the program. Callers walk the catalogue in row order or look up one row by
 * name.
 */
#include "meta/cosmetics.h"

#include <algorithm>

namespace blobfall {
namespace {

using engine::Color;
using engine::Shape;

constexpr Color kGold{0.99f, 0.8f, 0.26f, 1.0f};
constexpr Color kInk{0.11f, 0.1f, 0.14f, 1.0f};
// White at 22 percent opacity, so the colour beneath still shows through.
constexpr Color kShine{1.0f, 1.0f, 1.0f, 0.22f};

// Hats stand on the blob's top; their lower edge dips a little into it.
constexpr std::array kGentleman{
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.02f}, {0.68f, 0.1f}, 0.0f, kInk},
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.22f}, {0.42f, 0.38f}, 0.0f, {0.17f, 0.16f, 0.22f, 1.0f}},
    CosmeticPiece{Shape::Square, {0.0f, 0.09f}, {0.42f, 0.08f}, 0.0f, {0.84f, 0.2f, 0.27f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {-0.13f, 0.25f}, {0.06f, 0.24f}, 0.0f, kShine},
};
// Positions are centres: the cone at height 0.3, 0.62 tall, reaches from -0.01 to 0.61. The brim
// covers its foot from -0.045 to 0.085 and is wider, 0.76 against 0.52.
constexpr std::array kWizard{
    CosmeticPiece{Shape::Triangle, {0.0f, 0.3f}, {0.52f, 0.62f}, 0.0f, {0.45f, 0.3f, 0.88f, 1.0f}},
    CosmeticPiece{Shape::Capsule, {0.0f, 0.02f}, {0.76f, 0.13f}, 0.0f, {0.33f, 0.2f, 0.7f, 1.0f}},
    CosmeticPiece{Shape::Star, {-0.05f, 0.22f}, {0.15f, 0.15f}, 0.0f, kGold},
    CosmeticPiece{Shape::Star, {0.07f, 0.4f}, {0.09f, 0.09f}, 12.0f, kGold},
};
// A propeller beanie.
constexpr std::array kAvatar{
    CosmeticPiece{Shape::Circle, {0.0f, 0.03f}, {0.62f, 0.4f}, 0.0f, {1.0f, 0.78f, 0.22f, 1.0f}},
    CosmeticPiece{Shape::Square, {0.0f, -0.04f}, {0.66f, 0.1f}, 0.0f, {0.26f, 0.56f, 1.0f, 1.0f}},
    CosmeticPiece{Shape::Square, {0.0f, 0.26f}, {0.04f, 0.12f}, 0.0f, kInk},
    CosmeticPiece{Shape::Capsule, {-0.1f, 0.32f}, {0.22f, 0.07f}, 8.0f, {0.95f, 0.3f, 0.36f, 1.0f}},
    CosmeticPiece{Shape::Capsule, {0.1f, 0.32f}, {0.22f, 0.07f}, -8.0f, {0.26f, 0.56f, 1.0f, 1.0f}},
    CosmeticPiece{Shape::Circle, {0.0f, 0.32f}, {0.06f, 0.06f}, 0.0f, kInk},
};
// A fez with its tassel.
constexpr std::array kTurkHat{
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.16f}, {0.38f, 0.34f}, 0.0f, {0.84f, 0.15f, 0.2f, 1.0f}},
    CosmeticPiece{Shape::Capsule, {0.0f, 0.32f}, {0.34f, 0.07f}, 0.0f, {0.68f, 0.1f, 0.15f, 1.0f}},
    CosmeticPiece{Shape::Square, {0.0f, 0.03f}, {0.4f, 0.07f}, 0.0f, {0.6f, 0.08f, 0.12f, 1.0f}},
    CosmeticPiece{Shape::Capsule, {0.2f, 0.23f}, {0.035f, 0.2f}, 0.0f, kGold},
    CosmeticPiece{Shape::Circle, {0.2f, 0.12f}, {0.08f, 0.1f}, 0.0f, kGold},
};
// Glasses sit on the eyes (0.12 either side of the middle).
constexpr std::array kNerd{
    CosmeticPiece{Shape::Ring, {-0.13f, 0.0f}, {0.26f, 0.26f}, 0.0f, kInk},
    CosmeticPiece{Shape::Ring, {0.13f, 0.0f}, {0.26f, 0.26f}, 0.0f, kInk},
    CosmeticPiece{Shape::Square, {0.0f, 0.02f}, {0.06f, 0.04f}, 0.0f, kInk},
    CosmeticPiece{Shape::Square, {-0.3f, 0.03f}, {0.07f, 0.035f}, 0.0f, kInk},
    CosmeticPiece{Shape::Square, {0.3f, 0.03f}, {0.07f, 0.035f}, 0.0f, kInk},
};
constexpr std::array k3D{
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.0f}, {0.62f, 0.23f}, 0.0f, {0.97f, 0.97f, 0.99f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {-0.14f, 0.0f}, {0.23f, 0.15f}, 0.0f, {0.95f, 0.2f, 0.28f, 0.9f}},
    CosmeticPiece{Shape::RoundedRect, {0.14f, 0.0f}, {0.23f, 0.15f}, 0.0f, {0.18f, 0.8f, 0.98f, 0.9f}},
};
// The strap is 0.92 wide and the housing 0.64, so 0.14 of strap sticks out on either side. The
// dark front, 0.54 wide, leaves a rim of 0.05 left and right.
constexpr std::array kVR{
    CosmeticPiece{Shape::Square, {0.0f, 0.0f}, {0.92f, 0.07f}, 0.0f, {0.14f, 0.14f, 0.19f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.0f}, {0.64f, 0.3f}, 0.0f, {0.26f, 0.28f, 0.37f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {0.0f, -0.01f}, {0.54f, 0.19f}, 0.0f, {0.08f, 0.1f, 0.2f, 1.0f}},
    CosmeticPiece{Shape::Capsule, {-0.1f, 0.035f}, {0.24f, 0.05f}, 0.0f, {0.45f, 0.75f, 1.0f, 0.75f}},
    CosmeticPiece{Shape::Circle, {0.21f, 0.1f}, {0.04f, 0.04f}, 0.0f, {0.3f, 1.0f, 0.5f, 1.0f}},
};
// Mustaches sit under the eyes.
constexpr Color kBrown{0.3f, 0.17f, 0.09f, 1.0f};
// Two fat whirls that meet under the nose and curl up at the ends.
constexpr std::array kPizza{
    CosmeticPiece{Shape::Capsule, {-0.085f, -0.005f}, {0.2f, 0.1f}, -14.0f, kBrown},
    CosmeticPiece{Shape::Capsule, {0.085f, -0.005f}, {0.2f, 0.1f}, 14.0f, kBrown},
    CosmeticPiece{Shape::Capsule, {-0.2f, 0.035f}, {0.05f, 0.11f}, -25.0f, kBrown},
    CosmeticPiece{Shape::Capsule, {0.2f, 0.035f}, {0.05f, 0.11f}, 25.0f, kBrown},
    CosmeticPiece{Shape::Capsule, {-0.07f, 0.01f}, {0.1f, 0.025f}, -14.0f, {1.0f, 1.0f, 1.0f, 0.18f}},
};
constexpr Color kSnow{0.94f, 0.94f, 0.97f, 1.0f};
// The two side pieces lean 12 degrees in opposite directions, which spreads their lower ends
// outwards; the bar across the top joins them.
constexpr std::array kWisdom{
    CosmeticPiece{Shape::Capsule, {-0.16f, -0.1f}, {0.085f, 0.24f}, -12.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.16f, -0.1f}, {0.085f, 0.24f}, 12.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.0f, 0.0f}, {0.36f, 0.1f}, 0.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.0f, -0.025f}, {0.28f, 0.035f}, 0.0f, {0.76f, 0.77f, 0.84f, 1.0f}},
};

// The first glasses cost what the missions of a dozen levels pay; a daily reward or two
// buys a first hat; the dearest ones are weeks of play.
constexpr std::array<Cosmetic, 9> kRows{{
    {"Gentleman", 0, "GentlemanHat", "Top Hat", 15000, kGentleman},
    {"Wizard", 0, "WizardHat", "Wizard Hat", 21000, kWizard},
    {"Avatar", 0, "Avatar", "Propeller Cap", 24000, kAvatar},
    {"TurkHat", 0, "TurkHat", "Fez", 23000, kTurkHat},
    {"Nerd", 1, "NerdGlasses", "Nerd Glasses", 1500, kNerd},
    {"3D", 1, "_3DGlasses", "3D Glasses", 19000, k3D},
    {"VR", 1, "VRGlasses", "VR Headset", 25000, kVR},
    {"Pizza", 2, "PizzaMustache", "Chef Mustache", 1500, kPizza},
    {"Wisdom", 2, "WisdomMustache", "Sage Mustache", 22000, kWisdom},
}};

}  // namespace

// The extern declaration in the header gives this constant external linkage; a plain const at
// namespace scope would be private to this file. The rows stay private and are reached only
// through this span.
const CosmeticCatalogue kCosmetics{kRows};

// Scans in row order and compares the whole name, case included: "Nerd" passes the four hats and
// matches the fifth row, while "nerd" gives null. With duplicate names the first row wins. The
// pointer leads into the caller's own catalogue, so it is valid only as long as those rows are.
const Cosmetic* findCosmetic(CosmeticCatalogue catalogue, std::string_view item) {
  const auto found = std::ranges::find(catalogue, item, &Cosmetic::item);
  return found != catalogue.end() ? &*found : nullptr;
}

}  // namespace blobfall
