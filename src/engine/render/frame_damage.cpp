#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Pixels around a box for linear filtering and the software renderer's rounding.
constexpr float kPad = 3.0f;

class Hasher {
 public:
  template <class T>
  Hasher& add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof(T));
  }
  Hasher& add(std::string_view text) { return bytes(text.data(), text.size()).add(text.size()); }
  Hasher& bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;  // FNV-1a
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t itemHash(const DrawList::Item& item) {
  Hasher h;
  h.add(item.space).add(item.isText);
  if (item.isText) {
    const DrawText& t = item.text;
    h.add(std::string_view(t.text)).add(t.position).add(t.size).add(t.color).add(t.alignX).add(t.alignY);
    return h.add(t.rotation).add(t.bold).value();
  }
  const DrawGeometry& g = item.geometry;
  h.add(g.texture).add(g.blend);
  for (const DrawVertex& v : g.vertices) h.add(v.position).add(v.color).add(v.uv);
  h.bytes(g.indices.data(), g.indices.size() * sizeof(int));
  return h.add(g.indices.size()).value();
}

std::uint64_t frameKey(const FrameView& view, Color clear, Vec2 viewport) {
  Hasher h;
  h.add(view.world.has_value());
  if (view.world) h.add(*view.world);
  h.add(view.backdropFillsWindow);
  if (view.backdrop) h.add(*view.backdrop);
  return h.add(view.canvas).add(clear).add(viewport).value();
}

PixelRect box(float minX, float minY, float maxX, float maxY, Vec2 viewport) {
  const int x0 = static_cast<int>(std::floor(std::max(0.0f, minX - kPad)));
  const int y0 = static_cast<int>(std::floor(std::max(0.0f, minY - kPad)));
  const int x1 = static_cast<int>(std::ceil(std::min(viewport.x, maxX + kPad)));
  const int y1 = static_cast<int>(std::ceil(std::min(viewport.y, maxY + kPad)));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect textBounds(const DrawText& t, const Affine2& toPixels, Vec2 viewport) {
  // No glyph of DejaVu Sans is wider than its line height, and every character takes at
  // least one byte, so this box holds the run whatever its letters.
  const float scale = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
  const float height = t.size * scale * 1.5f;
  const float width = t.size * scale * static_cast<float>(t.text.size());
  const Vec2 anchor = toPixels.apply(t.position);
  const bool upright = t.rotation == 0.0f && toPixels.b == 0.0f && toPixels.c == 0.0f;
  if (!upright) {
    const float reach = std::hypot(width, height);
    return box(anchor.x - reach, anchor.y - reach, anchor.x + reach, anchor.y + reach, viewport);
  }
  const float left = anchor.x - width * t.alignX;
  const float top = anchor.y - height * t.alignY;
  return box(left, top, left + width, top + height, viewport);
}

PixelRect unite(const PixelRect& p, const PixelRect& q) {
  const int x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
  const int x1 = std::max(p.x + p.width, q.x + q.width), y1 = std::max(p.y + p.height, q.y + q.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Joins overlapping areas until none overlap, so no pixel is drawn twice in a frame.
void mergeOverlapping(std::vector<PixelRect>& areas) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (overlaps(areas[i], areas[j])) {
          areas[i] = unite(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
}

}  // namespace

bool overlaps(const PixelRect& p, const PixelRect& q) {
  return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

PixelRect FrameDamage::bounds(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport) {
  if (item.isText) return textBounds(item.text, toPixels, viewport);
  const std::vector<DrawVertex>& vertices = item.geometry.vertices;
  if (vertices.empty()) return {};
  Vec2 low = toPixels.apply(vertices.front().position), high = low;
  for (const DrawVertex& v : vertices) {
    const Vec2 p = toPixels.apply(v.position);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return box(low.x, low.y, high.x, high.y, viewport);
}

Damage FrameDamage::update(const DrawList& list, const FrameView& view, Color clear, Vec2 viewport) {
  std::vector<Mark> marks;
  for (const DrawList::Item* item : list.sorted()) {
    // Items a frame without a camera skips leave no pixels, but their changes still count.
    const Affine2* toPixels = view.mapping(item->space);
    const PixelRect area = toPixels ? bounds(*item, *toPixels, viewport) : PixelRect{};
    marks.push_back({itemHash(*item), area});
  }
  const std::uint64_t key = frameKey(view, clear, viewport);
  Damage damage;
  damage.full = !valid_ || key != frameKey_ || marks.size() != marks_.size();
  for (std::size_t i = 0; i < marks.size() && !damage.full; ++i) {
    if (marks[i].hash == marks_[i].hash) continue;
    for (const PixelRect& area : {marks_[i].box, marks[i].box})
      if (area.width > 0) damage.areas.push_back(area);
  }
  // Merging is quadratic; a frame where this much moves is redrawn whole anyway.
  if (damage.areas.size() > 4 * kMaxAreas) damage.full = true;
  if (!damage.full) mergeOverlapping(damage.areas);
  long long covered = 0;
  for (const PixelRect& area : damage.areas) covered += static_cast<long long>(area.width) * area.height;
  if (damage.areas.size() > kMaxAreas || static_cast<float>(covered) > kWholeShare * viewport.x * viewport.y)
    damage.full = true;
  if (damage.full) damage.areas.clear();
  marks_ = std::move(marks);
  frameKey_ = key;
  valid_ = true;
  return damage;
}

}  // namespace engine
