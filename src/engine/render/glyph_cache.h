#pragma once
// Text for the SDL backend: DejaVu Sans at the pixel sizes asked for, each run of text
// rendered once into a texture and kept in a least-recently-used cache, so a score that
// stays the same costs one texture and no rendering per frame.

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class GlyphCache {
 public:
  /// A rendered run: the texture (owned by the cache) and the size to draw it at, pixels.
  struct Run {
    SDL_Texture* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
  };

  /// Room for the runs of a menu's breathing title at each size it takes, and the other
  /// texts on screen; the runs of a pop-in's passing sizes are let go.
  static constexpr long long kPixelBudget = 768 * 1024;

  /// Borrows `renderer`; keeps at most `capacity` runs and, beyond the newest, no more than
  /// `pixels` texels of them.
  explicit GlyphCache(SDL_Renderer* renderer, std::size_t capacity = 256, long long pixels = kPixelBudget);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// Whether the fonts were found (no fonts: no text, with one log line at start-up).
  bool hasFonts() const;
  /// The run of `text` (lines split at '\n', aligned by `alignX`) at a line height of
  /// `pixelHeight` pixels in `color` (alpha is left to the caller); its size is in pixels
  /// at that height. Empty for empty text or when it cannot be rendered.
  std::optional<Run> run(const std::string& text, float pixelHeight, bool bold, Color color, float alignX);
  /// Runs currently cached.
  int size() const { return static_cast<int>(entries_.size()); }
  /// Called with a run's texture just before the cache lets it go, for whoever keeps
  /// anything made from it.
  void onDrop(std::function<void(SDL_Texture*)> dropped) { dropped_ = std::move(dropped); }

 private:
  struct Fonts;
  struct Entry {
    std::string key;
    Run run;
    long long pixels;
  };
  void dropOldest();
  std::optional<Run> render(const std::string& text, int pixelHeight, bool bold, Color color, int align);

  SDL_Renderer* renderer_ = nullptr;
  std::size_t capacity_ = 256;
  long long budget_ = kPixelBudget;
  long long held_ = 0;  // texels of the cached runs
  std::unique_ptr<Fonts> fonts_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::function<void(SDL_Texture*)> dropped_;
};

}  // namespace engine
