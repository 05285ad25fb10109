#pragma once
// Copies scaled up or down so far that they cross the target's edge, kept scaled. SDL's
// software renderer scales such a copy whole into a new scratch surface every time before
// clipping it (so as not to lose its proportions), however little of it is to be drawn: a
// backdrop glow larger than the screen cost some 15 M instructions a copy. Scaled once the
// same way and cut to the part on screen, it is a plain copy, clipped before any pixel is
// touched, and its pixels are the very ones the scratch surface would have given.

#include <cstdint>
#include <vector>

#include "engine/render/letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScaledCopies {
 public:
  /// A scaled copy and where it goes, target pixels.
  struct Copy {
    SDL_Texture* texture = nullptr;
    PixelRect at;
  };

  /// Makes the copies with `renderer` (borrowed), whose target is the window's.
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  /// `source` of `texture` scaled to `at` and cut to `shown` (target pixels). No texture
  /// when nothing is shown or the cut part would not fit in `budget` pixels of copies; the
  /// least recently used copies are let go to make room.
  Copy get(SDL_Texture* texture, const PixelRect& source, const PixelRect& at, const PixelRect& shown, long long budget);
  /// Copies kept.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture;
    PixelRect source, at, shown;
    Copy copy;
    std::uint64_t used;
  };

  SDL_Texture* scale(SDL_Texture* texture, const PixelRect& source, const PixelRect& at, const PixelRect& cut);
  void dropOldest();

  SDL_Renderer* renderer_;
  std::vector<Entry> entries_;
  long long held_ = 0;  // pixels
  std::uint64_t clock_ = 0;
};

}  // namespace engine
