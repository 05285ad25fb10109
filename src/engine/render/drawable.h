#pragma once
// Everything that draws derives from Drawable. Drawing is a separate pass after the frame's
// logic: each drawable describes itself to the DrawList in world space (or canvas space for
// the user interface); the backend turns the list into pixels. Visuals read the simulation,
// never the other way round.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Built-in textures, made from shapes at start-up (no image files).
enum class Shape : std::uint8_t { None, Circle, Square, RoundedRect, Triangle, Diamond, Ring, Star, Glow, Capsule };

/// One vertex of a triangle list.
struct DrawVertex {
  Vec2 position{};  // world units (or canvas units for UI)
  Color color{};
  Vec2 uv{};
};

/// How a batch mixes with what is behind it.
enum class BlendMode : std::uint8_t { Alpha, Additive };

/// One batch of triangles with one texture.
struct DrawGeometry {
  Shape texture = Shape::None;
  BlendMode blend = BlendMode::Alpha;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};

/// A text run, drawn with DejaVu Sans.
struct DrawText {
  std::string text;
  Vec2 position{};  // anchor point
  float size = 32.0f;  // line height
  Color color{};
  float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right of the anchor
  float alignY = 0.5f;  // 0 top, 0.5 middle, 1 bottom
  float rotation = 0.0f;
  /// DejaVu Sans Bold instead of the regular face.
  bool bold = false;
};

/// Collects one frame's drawing: backdrop items first, then world items, then UI items, each
/// sorted by order.
class DrawList {
 public:
  /// Backdrop: world units seen through the window camera when the scene has one (over the
  /// whole window), else through the main camera. World: through the main camera. Canvas:
  /// the user interface.
  enum class Space { Backdrop, World, Canvas };

  DrawList() = default;
  /// A copy sorts its own items (the sorted order points into the list it belongs to).
  DrawList(const DrawList& other) : items_(other.items_) {}
  DrawList& operator=(const DrawList& other) {
    items_ = other.items_;
    sorted_.clear();
    return *this;
  }
  DrawList(DrawList&&) noexcept = default;
  DrawList& operator=(DrawList&&) noexcept = default;

  void add(Space space, int order, DrawGeometry geometry);
  void addText(Space space, int order, DrawText text);
  /// A textured quad centred on `centre`, `size` wide and high, turned `degrees` from +x
  /// towards +y of its space (anticlockwise in the world, whose y runs up).
  void addQuad(Space space, int order, Shape texture, Vec2 centre, Vec2 size, float degrees, Color color,
               BlendMode blend = BlendMode::Alpha);

  /// A rounded rectangle centred on `centre`, `size` wide and high, with corners of
  /// `radius` (held to half the shorter side) that keep their shape however it is stretched.
  void addRoundedRect(Space space, int order, Vec2 centre, Vec2 size, float radius, Color color);

  struct Item {
    Space space = Space::World;
    int order = 0;
    std::size_t sequence = 0;  // stable tie-break: submission order
    bool isText = false;
    DrawGeometry geometry;
    DrawText text;
  };
  /// Items sorted: backdrop, world, canvas, then by order, then by submission; worked out
  /// once for all who draw or compare the list (adding an item works it out again).
  const std::vector<const Item*>& sorted() const;
  void clear() {
    items_.clear();
    sorted_.clear();
  }
  std::size_t size() const { return items_.size(); }

 private:
  Item& push(Space space, int order);
  std::vector<Item> items_;
  mutable std::vector<const Item*> sorted_;  // empty until asked for
};

/// Base of every component that draws.
class Drawable : public Component {
 public:
  /// Higher draws later (on top) within its space.
  int sortingOrder = 0;
  virtual void draw(DrawList& list) = 0;
  void awake() override;
  ~Drawable() override;
};

}  // namespace engine
