#pragma once
// What changed on screen since the last frame drawn: a still screen need not be drawn at
// all, and a screen where a few things move need only have their areas drawn again. Each
// item of a frame leaves a mark, a hash of everything that decides its pixels and the
// pixel box it can cover; a frame is compared mark by mark with the one before. Items are
// paired by their space, order and place among the items of that order, so an item that
// comes or goes costs its own box, not the whole screen. A batch of separate quads (the
// particles of an effect) leaves a mark per quad, so a few sparks moving over the screen
// cost their own pixels, not the box around all of them. Colours count as the eight bits
// a channel is drawn with: a glow whose alpha drifts by less than a level is still.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

/// Whether two pixel rectangles share a pixel.
bool overlaps(const PixelRect& p, const PixelRect& q);

/// The part of the viewport to draw again.
struct Damage {
  /// Everything: the first frame, a new view, size or item count, or too many areas.
  bool full = false;
  /// Otherwise these areas (none: nothing changed); they do not overlap.
  std::vector<PixelRect> areas;
  bool none() const { return !full && areas.empty(); }
};

class FrameDamage {
 public:
  /// Beyond this many separate areas one whole redraw is cheaper than their passes.
  static constexpr std::size_t kMaxAreas = 32;
  /// Batches of up to this many quads leave a mark per quad.
  static constexpr std::size_t kMaxParts = 64;
  /// Areas covering more than this share of the viewport are redrawn as a whole.
  static constexpr float kWholeShare = 0.5f;

  /// Compares the frame described with the last one given, and remembers it.
  Damage update(const DrawList& list, const FrameView& view, Color clear, Vec2 viewport);
  /// The pixel size of a text drawn a given number of pixels high, when known.
  using TextMeasure = std::function<std::optional<Vec2>(const DrawText&, float pixelHeight)>;
  /// Texts are then marked by the box they are drawn in, not by one that holds any text of
  /// their length.
  void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  /// The next update reports the whole viewport (the window was exposed or resized).
  void invalidate() { valid_ = false; }
  /// The boxes and hashes of the last frame's items, in their sorted order, as the update
  /// worked them out.
  const ItemMarks& itemMarks() const { return itemMarks_; }

  /// The box of viewport pixels an item can cover under `toPixels`, with room for filtering
  /// and, for text, for any glyph of its size; empty when it lies outside `viewport`.
  static PixelRect bounds(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport);
  /// A hash of everything that decides an item's pixels under a given mapping.
  static std::uint64_t hashOf(const DrawList::Item& item);

 private:
  struct Part {
    std::uint64_t hash = 0;
    PixelRect box;
  };
  struct Mark {
    std::uint64_t hash = 0;
    PixelRect box;
    DrawList::Space space = DrawList::Space::World;
    int order = 0;
    /// One per quad of a batch of separate quads, sorted by hash; empty for other items.
    std::vector<Part> parts;
    /// The boxes are the last frame's, the item being the same.
    bool kept = false;
  };
  /// Works out an item's boxes.
  void mark(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport, Mark& out) const;
  /// Calls `visit(was, is)` for every pair of marks of one item in two frames, with null
  /// for an item that came or went.
  template <class Visit>
  static void pairUp(std::vector<Mark>& was, std::vector<Mark>& is, Visit visit);
  /// Adds what differs between two marks of the same item to `areas`.
  static void compare(const Mark* was, const Mark* is, std::vector<PixelRect>& areas);

  PixelRect box(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport) const;
  TextMeasure measure_;
  std::vector<Mark> marks_;
  ItemMarks itemMarks_;
  std::uint64_t frameKey_ = 0;
  bool valid_ = false;
};

}  // namespace engine
