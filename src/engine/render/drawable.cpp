#include "engine/render/drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {

void DrawList::add(Space space, int order, DrawGeometry geometry) {
  Item& item = push(space, order);
  item.geometry = std::move(geometry);
}

void DrawList::addText(Space space, int order, DrawText text) {
  Item& item = push(space, order);
  item.isText = true;
  item.text = std::move(text);
}

DrawList::Item& DrawList::push(Space space, int order) {
  sorted_.clear();  // the items may have moved
  Item& item = items_.emplace_back();
  item.space = space;
  item.order = order;
  item.sequence = items_.size() - 1;
  return item;
}

void DrawList::addQuad(Space space, int order, Shape texture, Vec2 centre, Vec2 size, float degrees,
                       Color color, BlendMode blend) {
  const Affine2 place = Affine2::trs(centre, degrees, size);
  DrawGeometry quad;
  quad.texture = texture;
  quad.blend = blend;
  // Texture v runs down the image; in the world y runs up, so the quad's top (+y) takes v = 0.
  const bool yUp = space != Space::Canvas;
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (const Vec2 corner : corners) {
    const float v = yUp ? 0.5f - corner.y : corner.y + 0.5f;
    quad.vertices.push_back({place.apply(corner), color, {corner.x + 0.5f, v}});
  }
  quad.indices = {0, 1, 2, 0, 2, 3};
  add(space, order, std::move(quad));
}

void DrawList::addRoundedRect(Space space, int order, Vec2 centre, Vec2 size, float radius, Color color) {
  // Nine slices of the rounded-rectangle texture: its corners (the outer quarter of each
  // side, where the arc lies) are drawn unstretched, the edges and middle stretch.
  constexpr float kSlice = 0.25f;
  constexpr float kArcPerSlice = 0.88f;  // the texture's arc radius over its slice width
  const Vec2 half = size * 0.5f;
  // Radius 22 gives a corner slice of 22 / 0.88 = 25; a panel 40 by 100 caps it at 20, where the
  // two corner columns meet and the middle one has no width.
  const float corner = std::min({radius / kArcPerSlice, std::abs(half.x), std::abs(half.y)});
  const float xs[4] = {centre.x - half.x, centre.x - half.x + corner, centre.x + half.x - corner, centre.x + half.x};
  const float ys[4] = {centre.y - half.y, centre.y - half.y + corner, centre.y + half.y - corner, centre.y + half.y};
  const float us[4] = {0.0f, kSlice, 1.0f - kSlice, 1.0f};
  DrawGeometry panel;
  panel.texture = Shape::RoundedRect;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) panel.vertices.push_back({{xs[col], ys[row]}, color, {us[col], us[row]}});
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int k = row * 4 + col;
      // Vertices lie row by row, four to a row: k = 5 is the cell 5, 6, 10, 9, split along its
      // diagonal 5 to 10.
      panel.indices.insert(panel.indices.end(), {k, k + 1, k + 5, k, k + 5, k + 4});
    }
  add(space, order, std::move(panel));
}

const std::vector<const DrawList::Item*>& DrawList::sorted() const {
  if (sorted_.size() == items_.size()) return sorted_;
  sorted_.clear();
  sorted_.reserve(items_.size());
  for (const Item& item : items_) sorted_.push_back(&item);
  std::sort(sorted_.begin(), sorted_.end(), [](const Item* a, const Item* b) {
    if (a->space != b->space) return a->space < b->space;
    if (a->order != b->order) return a->order < b->order;
    return a->sequence < b->sequence;
  });
  return sorted_;
}

void Drawable::awake() { scene().registry<Drawable>().push_back(this); }

Drawable::~Drawable() { scene().unregister(this); }

}  // namespace engine
