/*
 * Holds each cosmetic as a constant list of coloured shapes and finds it by item name.
 * `cosmeticPieces` does the lookup for both users of the lists: `drawCosmetic` scales, turns and
 * places the pieces as quads, and `cosmeticBounds` measures them so that a caller can fit the
 * picture into a frame. A name without a picture gives an empty list, so nothing is drawn and the
 * bounds are zero.
 */
#include "presentation/cosmetic_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace blobfall {
namespace {

using engine::Color;
using engine::Shape;

constexpr Color kGold{0.99f, 0.8f, 0.26f, 1.0f};
constexpr Color kInk{0.11f, 0.1f, 0.14f, 1.0f};
constexpr Color kShine{1.0f, 1.0f, 1.0f, 0.22f};

// Hats stand on the blob's top; their lower edge dips a little into it.
constexpr std::array kGentleman{
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.02f}, {0.68f, 0.1f}, 0.0f, kInk},
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.22f}, {0.42f, 0.38f}, 0.0f, {0.17f, 0.16f, 0.22f, 1.0f}},
    CosmeticPiece{Shape::Square, {0.0f, 0.09f}, {0.42f, 0.08f}, 0.0f, {0.84f, 0.2f, 0.27f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {-0.13f, 0.25f}, {0.06f, 0.24f}, 0.0f, kShine},
};
// The cone reaches from -0.01 to 0.61 in height, and the brim, listed after it, spans -0.045 to
// 0.085 and so covers the cone's foot.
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
// The lenses' inner edges lie at 0.14 - 0.115 = 0.025 either side of the middle, which leaves a
// bridge 0.05 wide; their outer edges at 0.255 leave a rim of 0.055 inside the frame's 0.31.
constexpr std::array k3D{
    CosmeticPiece{Shape::RoundedRect, {0.0f, 0.0f}, {0.62f, 0.23f}, 0.0f, {0.97f, 0.97f, 0.99f, 1.0f}},
    CosmeticPiece{Shape::RoundedRect, {-0.14f, 0.0f}, {0.23f, 0.15f}, 0.0f, {0.95f, 0.2f, 0.28f, 0.9f}},
    CosmeticPiece{Shape::RoundedRect, {0.14f, 0.0f}, {0.23f, 0.15f}, 0.0f, {0.18f, 0.8f, 0.98f, 0.9f}},
};
// Listed from back to front: the strap is 0.92 wide and the case 0.64, so 0.14 of strap shows on
// each side.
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
// The two long ends are turned in opposite senses, so they spread apart towards the bottom; the
// bar listed after them covers their tops.
constexpr std::array kWisdom{
    CosmeticPiece{Shape::Capsule, {-0.16f, -0.1f}, {0.085f, 0.24f}, -12.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.16f, -0.1f}, {0.085f, 0.24f}, 12.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.0f, 0.0f}, {0.36f, 0.1f}, 0.0f, kSnow},
    CosmeticPiece{Shape::Capsule, {0.0f, -0.025f}, {0.28f, 0.035f}, 0.0f, {0.76f, 0.77f, 0.84f, 1.0f}},
};

struct Picture {
  std::string_view item;
  std::span<const CosmeticPiece> pieces;
};

// Names are matched exactly, including case. The spans point at the constant arrays above, so a
// new picture needs both its array and a row here, and the array's size of 9 raised to match.
constexpr std::array<Picture, 9> kPictures{{{"Wizard", kWizard},
                                            {"Gentleman", kGentleman},
                                            {"Avatar", kAvatar},
                                            {"TurkHat", kTurkHat},
                                            {"Nerd", kNerd},
                                            {"3D", k3D},
                                            {"VR", kVR},
                                            {"Pizza", kPizza},
                                            {"Wisdom", kWisdom}}};

// Turns an offset about the origin without moving or scaling it.
engine::Vec2 turned(engine::Vec2 v, float degrees) {
  return engine::Affine2::trs({}, degrees, {1.0f, 1.0f}).applyVector(v);
}

}  // namespace

// The span refers to constants that live as long as the program, so a caller may keep it.
std::span<const CosmeticPiece> cosmeticPieces(std::string_view item) {
  const auto found = std::ranges::find(kPictures, item, &Picture::item);
  return found != kPictures.end() ? found->pieces : std::span<const CosmeticPiece>{};
}

void drawCosmetic(engine::DrawList& list, engine::DrawList::Space space, int order, std::string_view item,
                  const CosmeticPlacement& placement) {
  // A space whose y runs down mirrors the turn as well.
  const float sense = placement.unit.y < 0.0f ? -1.0f : 1.0f;
  // All the pieces go in under the same `order`, so only their sequence in the list says which
  // belongs in front.
  for (const CosmeticPiece& piece : cosmeticPieces(item)) {
    // Scaling comes before turning, so a stretch acts along the picture's own axes and then tilts
    // with it. With a unit of (100, -100) and no turn, a piece at (0, 0.3) gets the offset (0,
    // -30), which is up where y runs down.
    const engine::Vec2 offset =
        turned({piece.at.x * placement.unit.x, piece.at.y * placement.unit.y}, placement.degrees * sense);
    // The sign of `unit` serves only to flip positions and turns; a quad's size must stay
    // positive.
    const engine::Vec2 size{piece.size.x * std::abs(placement.unit.x), piece.size.y * std::abs(placement.unit.y)};
    // The piece's own tilt adds to the placement's before the mirroring: a star tilted by 12 in a
    // picture turned by 10 gets 22, or -22 where y runs down.
    list.addQuad(space, order, piece.shape, placement.origin + offset, size,
                 (placement.degrees + piece.degrees) * sense, piece.color);
  }
}

// Takes the box around all the pieces as if none were turned, so a tilted piece may reach slightly
// past it. For "Nerd" the side pieces end at 0.3 + 0.035 = 0.335 and the rings at 0.13 in height,
// which gives a size of 0.67 by 0.26 around (0, 0).
void cosmeticBounds(std::string_view item, engine::Vec2& centre, engine::Vec2& size) {
  engine::Vec2 low{0.0f, 0.0f};
  engine::Vec2 high{0.0f, 0.0f};
  bool first = true;
  for (const CosmeticPiece& piece : cosmeticPieces(item)) {
    const engine::Vec2 a{piece.at.x - piece.size.x * 0.5f, piece.at.y - piece.size.y * 0.5f};
    const engine::Vec2 b{piece.at.x + piece.size.x * 0.5f, piece.at.y + piece.size.y * 0.5f};
    // The first piece sets the box outright; merging it with the initial zeros would stretch the
    // box to the origin for a picture that lies wholly to one side.
    low = first ? a : engine::Vec2{std::min(low.x, a.x), std::min(low.y, a.y)};
    high = first ? b : engine::Vec2{std::max(high.x, b.x), std::max(high.y, b.y)};
    first = false;
  }
  // With no pieces both corners are still zero, and the zero size is what `CosmeticImage::draw`
  // tests before dividing by it.
  centre = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
  size = {high.x - low.x, high.y - low.y};
}

}  // namespace blobfall
