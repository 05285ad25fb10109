#pragma once
// Copies scaled up or down so far that they cross the target's edge, or cut by the area being
// redrawn, kept scaled. SDL's software renderer scales a copy that crosses the target's edge
// whole into a new scratch surface every time before clipping it (so as not to lose its
// proportions), however little of it is to be drawn: a backdrop glow larger than the screen
// cost some 15 M instructions a copy. A copy cut by a clip it scales from the part of the
// source it works out for the part shown, which samples other texels than the whole copy:
// an area redrawn would not match the frame around it. Scaled once, whole, and cut to the
// part on screen, either is a plain copy, clipped before any pixel is touched, with the very
// pixels the whole copy gives.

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
  /// Lets go of the copies made from `texture`, which is about to be destroyed (another
  /// texture may later be made at its address).
  void forget(SDL_Texture* texture);
  /// Copies kept.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* original;
    PixelRect source;
    int width, height;  // scaled to
    PixelRect part;     // of the scaled copy, kept
    SDL_Texture* texture;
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
