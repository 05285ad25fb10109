#include "presentation/map_backdrop.h"

#include "presentation/map_looks.h"

namespace blobfall {
namespace {

using engine::Color;
using engine::DrawGeometry;
using engine::Vec2;

// The camera's view of the field, with a margin so no edge shows.
constexpr float kLeft = -7.0f;
constexpr float kRight = 7.0f;
constexpr float kBottom = -11.5f;
constexpr float kTop = 12.5f;

DrawGeometry sky(Color top, Color bottom) {
  DrawGeometry g;
  g.vertices = {{{kLeft, kTop}, top}, {{kRight, kTop}, top}, {{kRight, kBottom}, bottom}, {{kLeft, kBottom}, bottom}};
  g.indices = {0, 1, 2, 0, 2, 3};
  return g;
}

}  // namespace

void MapBackdrop::setLook(int look) {
  layers_.clear();
  look_ = look >= 0 && look < kMapLookCount ? look : -1;
  switch (look_) {
    case 0: layers_.push_back(sky(Color::rgba8(8, 6, 30), Color::rgba8(30, 16, 60))); break;
    case 1: layers_.push_back(sky(Color::rgba8(10, 20, 52), Color::rgba8(40, 70, 120))); break;
    case 2: layers_.push_back(sky(Color::rgba8(30, 8, 12), Color::rgba8(120, 30, 10))); break;
    case 3: layers_.push_back(sky(Color::rgba8(20, 40, 90), Color::rgba8(240, 170, 160))); break;
    default: break;
  }
}

void MapBackdrop::draw(engine::DrawList& list) {
  for (const DrawGeometry& layer : layers_) list.add(engine::DrawList::Space::World, sortingOrder, layer);
}

}  // namespace blobfall
