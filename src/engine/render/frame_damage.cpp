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
    // Raw bytes are hashed, so a type that owns memory, such as std::string, is refused: its bytes
    // could hold a pointer instead of the content.
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof(T));
  }
  // The length follows the text, so that the end of a run of varying size is part of the hash.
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

// A colour as the eight bits per channel it is drawn with.
std::uint32_t drawnColour(Color c) {
  const auto bits = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return bits(c.r) | bits(c.g) << 8 | bits(c.b) << 16 | bits(c.a) << 24;
}

Hasher& addVertex(Hasher& h, const DrawVertex& v) { return h.add(v.position).add(drawnColour(v.color)).add(v.uv); }

std::uint64_t itemHash(const DrawList::Item& item) {
  Hasher h;
  h.add(item.space).add(item.isText);
  if (item.isText) {
    const DrawText& t = item.text;
    h.add(std::string_view(t.text)).add(t.position).add(t.size).add(drawnColour(t.color)).add(t.alignX).add(t.alignY);
    return h.add(t.rotation).add(t.bold).value();
  }
  const DrawGeometry& g = item.geometry;
  h.add(g.texture).add(g.blend);
  for (const DrawVertex& v : g.vertices) addVertex(h, v);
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

// Pads, clips to the viewport and rounds outwards: x from 10.4 to 20.2 becomes 7 to 24, a width of
// 17. A box wholly outside comes back empty.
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
    // With alignments between 0 and 1 the anchor lies within the run, so no point of it is farther
    // off than the diagonal, whatever the angle.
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

long long areaOf(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

PixelRect intersect(const PixelRect& p, const PixelRect& q) {
  const int x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
  const int x1 = std::min(p.x + p.width, q.x + q.width), y1 = std::min(p.y + p.height, q.y + q.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The parts of `q` outside `p` (which it overlaps): up to four bands, above, below, left and
// right of their common part.
void cutAway(const PixelRect& q, const PixelRect& p, std::vector<PixelRect>& out) {
  const PixelRect both = intersect(p, q);
  const auto add = [&out](PixelRect r) {
    if (r.width > 0 && r.height > 0) out.push_back(r);
  };
  add({q.x, q.y, q.width, both.y - q.y});
  add({q.x, both.y + both.height, q.width, q.y + q.height - both.y - both.height});
  add({q.x, both.y, both.x - q.x, both.height});
  add({both.x + both.width, both.y, q.x + q.width - both.x - both.width, both.height});
}

// Joins overlapping areas into their joint box until none overlap.
void joinOverlapping(std::vector<PixelRect>& areas) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size();) {
        if (!overlaps(areas[i], areas[j])) {
          ++j;
          continue;
        }
        areas[i] = unite(areas[i], areas[j]);
        areas[j] = areas.back();
        areas.pop_back();
        merged = true;
      }
  }
}

// Makes the areas overlap nowhere, so no pixel is drawn twice in a frame: two that overlap
// become their joint box when it adds little (a thing moved a little), otherwise one loses
// what the other covers (a breathing title's text and the faces round it redraw their own
// pixels, not the box around them all). Past a bound on the work, joint boxes throughout.
void separate(std::vector<PixelRect>& areas) {
  std::vector<PixelRect> done, work = areas;
  std::size_t steps = 0;
  const std::size_t most = 16 * (areas.size() + 1);
  while (!work.empty() && steps++ < most) {
    PixelRect q = work.back();
    work.pop_back();
    const auto r = std::find_if(done.begin(), done.end(), [&q](const PixelRect& d) { return overlaps(d, q); });
    if (r == done.end()) {
      done.push_back(q);
      continue;
    }
    const long long covered = areaOf(*r) + areaOf(q) - areaOf(intersect(*r, q));
    if (areaOf(unite(*r, q)) - covered <= covered / 8) {
      // The joint box may reach others: it is looked at afresh.
      work.push_back(unite(*r, q));
      done.erase(r);
    } else {
      cutAway(q, *r, work);
    }
  }
  done.insert(done.end(), work.begin(), work.end());
  areas = std::move(done);
  if (!work.empty()) joinOverlapping(areas);
}

}  // namespace

bool overlaps(const PixelRect& p, const PixelRect& q) {
  // The comparisons are strict: areas that only share an edge do not overlap and stay separate.
  return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

namespace {

PixelRect vertexBounds(const DrawVertex* first, std::size_t count, const Affine2& toPixels, Vec2 viewport) {
  Vec2 low = toPixels.apply(first->position), high = low;
  for (const DrawVertex* v = first; v != first + count; ++v) {
    const Vec2 p = toPixels.apply(v->position);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return box(low.x, low.y, high.x, high.y, viewport);
}

// Whether a batch is quads of four vertices each, every quad's two triangles on its own four.
bool separateQuads(const DrawGeometry& g) {
  const std::size_t quads = g.vertices.size() / 4;
  if (quads < 2 || quads > FrameDamage::kMaxParts || g.vertices.size() % 4 != 0 || g.indices.size() != quads * 6)
    return false;
  for (std::size_t i = 0; i < g.indices.size(); ++i) {
    const int base = static_cast<int>(i / 6 * 4);
    if (g.indices[i] < base || g.indices[i] >= base + 4) return false;
  }
  return true;
}

// Joins the two areas whose joint box adds the fewest pixels, until no more than `most` remain.
void coalesce(std::vector<PixelRect>& areas, std::size_t most) {
  while (areas.size() > most) {
    std::size_t bestI = 0, bestJ = 1;
    long long bestCost = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const long long cost = areaOf(unite(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
        if (bestCost < 0 || cost < bestCost) bestI = i, bestJ = j, bestCost = cost;
      }
    areas[bestI] = unite(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    // Joint boxes only, so that every pass leaves fewer areas.
    joinOverlapping(areas);
  }
}

}  // namespace

PixelRect FrameDamage::bounds(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport) {
  if (item.isText) return textBounds(item.text, toPixels, viewport);
  const std::vector<DrawVertex>& vertices = item.geometry.vertices;
  if (vertices.empty()) return {};
  return vertexBounds(vertices.data(), vertices.size(), toPixels, viewport);
}

std::uint64_t FrameDamage::hashOf(const DrawList::Item& item) { return itemHash(item); }

PixelRect FrameDamage::box(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport) const {
  if (!item.isText || !measure_ || item.text.color.a <= 0.0f) return bounds(item, toPixels, viewport);
  const DrawText& t = item.text;
  const float scale = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
  const std::optional<Vec2> size = measure_(t, t.size * scale);
  if (!size) return bounds(item, toPixels, viewport);
  // Where the backend puts the run: its pivot on the anchor, turned about it.
  const Vec2 anchor = toPixels.apply(t.position);
  const bool upright = t.rotation == 0.0f && toPixels.b == 0.0f && toPixels.c == 0.0f;
  if (!upright) {
    const float reach = std::hypot(size->x, size->y);
    return engine::box(anchor.x - reach, anchor.y - reach, anchor.x + reach, anchor.y + reach, viewport);
  }
  const float left = anchor.x - size->x * t.alignX;
  const float top = anchor.y - size->y * t.alignY;
  return engine::box(left, top, left + size->x, top + size->y, viewport);
}

void FrameDamage::compare(const Mark* was, const Mark* is, std::vector<PixelRect>& areas) {
  const auto add = [&areas](const PixelRect& area) {
    if (area.width > 0) areas.push_back(area);
  };
  if (!was || !is || was->parts.empty() || is->parts.empty()) {
    if (was) add(was->box);
    if (is) add(is->box);
    return;
  }
  // Quads found in both frames are still, wherever they stand in the batch.
  auto p = was->parts.begin(), q = is->parts.begin();
  while (p != was->parts.end() || q != is->parts.end()) {
    if (q == is->parts.end() || (p != was->parts.end() && p->hash < q->hash)) {
      add((p++)->box);
    } else if (p == was->parts.end() || q->hash < p->hash) {
      add((q++)->box);
    } else {
      ++p;
      ++q;
    }
  }
}

void FrameDamage::mark(const DrawList::Item& item, const Affine2& toPixels, Vec2 viewport, Mark& out) const {
  out.box = box(item, toPixels, viewport);
  if (item.isText || !separateQuads(item.geometry)) return;
  const DrawGeometry& g = item.geometry;
  for (std::size_t k = 0; k < g.vertices.size(); k += 4) {
    Hasher h;
    for (std::size_t v = k; v < k + 4; ++v) addVertex(h, g.vertices[v]);
    out.parts.push_back({h.add(g.texture).add(g.blend).value(), vertexBounds(&g.vertices[k], 4, toPixels, viewport)});
  }
  std::sort(out.parts.begin(), out.parts.end(), [](const Part& a, const Part& b) { return a.hash < b.hash; });
}

template <class Visit>
void FrameDamage::pairUp(std::vector<Mark>& was, std::vector<Mark>& is, Visit visit) {
  // Both lists are sorted by space and order; items of one order pair up in their turn.
  const auto before = [](const Mark& a, const Mark& b) { return a.space != b.space ? a.space < b.space : a.order < b.order; };
  for (std::size_t i = 0, j = 0; i < was.size() || j < is.size();) {
    if (j == is.size() || (i < was.size() && before(was[i], is[j])))
      visit(&was[i++], nullptr);
    else if (i == was.size() || before(is[j], was[i]))
      visit(nullptr, &is[j++]);
    else
      visit(&was[i++], &is[j++]);
  }
}

Damage FrameDamage::update(const DrawList& list, const FrameView& view, Color clear, Vec2 viewport) {
  const std::vector<const DrawList::Item*>& items = list.sorted();
  std::vector<Mark> marks;
  marks.reserve(items.size());
  for (const DrawList::Item* item : items) marks.push_back({itemHash(*item), {}, item->space, item->order, {}});
  const std::uint64_t key = frameKey(view, clear, viewport);
  Damage damage;
  damage.full = !valid_ || key != frameKey_;
  // An item the same as before under the same view keeps its boxes; the others are measured.
  if (!damage.full)
    pairUp(marks_, marks, [](Mark* was, Mark* is) {
      if (was && is && was->hash == is->hash) {
        is->box = was->box;
        is->parts = std::move(was->parts);
        is->kept = true;
      }
    });
  for (std::size_t j = 0; j < items.size(); ++j)
    // Items a frame without a camera skips leave no pixels, but their changes still count.
    if (const Affine2* toPixels = view.mapping(items[j]->space); toPixels && !marks[j].kept)
      mark(*items[j], *toPixels, viewport, marks[j]);
  if (!damage.full)
    pairUp(marks_, marks, [&damage](Mark* was, Mark* is) {
      if (!was || !is || was->hash != is->hash) compare(was, is, damage.areas);
    });
  // Merging is quadratic and coalescing cubic; a frame where this much moves is redrawn whole.
  if (damage.areas.size() > 16 * kMaxAreas) damage.full = true;
  if (!damage.full) separate(damage.areas);
  if (damage.areas.size() > 4 * kMaxAreas) damage.full = true;
  if (!damage.full) coalesce(damage.areas, kMaxAreas);
  long long covered = 0;
  for (const PixelRect& area : damage.areas) covered += areaOf(area);
  if (static_cast<float>(covered) > kWholeShare * viewport.x * viewport.y) damage.full = true;
  if (damage.full) damage.areas.clear();
  itemMarks_.boxes.clear();
  itemMarks_.hashes.clear();
  for (const Mark& m : marks) {
    itemMarks_.boxes.push_back(m.box);
    itemMarks_.hashes.push_back(m.hash);
  }
  marks_ = std::move(marks);
  frameKey_ = key;
  valid_ = true;
  return damage;
}

}  // namespace engine
