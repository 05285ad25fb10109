#pragma once
// The SDL backend: SDL_Renderer draws the list with SDL_RenderGeometry, shape textures are
// made once at start-up, text goes through SDL2_ttf with DejaVu Sans and a cache of glyph
// runs. The game viewport is letterboxed to 9:16 inside the window's drawable size, which
// is in real pixels on high-DPI screens.

#include <chrono>
#include <memory>
#include <optional>

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer_choice.h"

struct SDL_Window;

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  /// Draws into `window` (borrowed; must outlive the backend) with the renderer `choice`
  /// names; `vsync` asks a GPU renderer for presents synchronised with the display.
  /// Returns nullptr (with a log line) when no renderer can be made.
  static std::unique_ptr<SdlRenderBackend> forWindow(SDL_Window* window, RendererChoice choice, bool vsync);
  /// Draws into an off-screen surface of `width` × `height` pixels with the software
  /// renderer; needs no video driver. Returns nullptr (with a log line) on failure.
  static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height);
  ~SdlRenderBackend() override;

  void beginFrame(Color clear) override;
  void draw(const DrawList& list, const FrameView& view) override;
  void present() override;
  bool savePng(const std::string& path) override;
  Vec2 viewportSize() const override { return viewport().size(); }
  bool keepsPixels() const override;
  void setClip(std::optional<PixelRect> area) override;
  std::optional<Vec2> textSize(const DrawText& text, float pixelHeight) override;
  void useItemMarks(const ItemMarks* marks) override;

  /// The game viewport in output pixels (re-read from the output size every call).
  PixelRect viewport() const;
  /// Whether presents wait for the display.
  bool vsync() const;
  /// Asks for presents that wait for the display, or that never wait. The software
  /// renderer's presents never wait either way.
  void setVSync(bool on);
  /// Whether this is SDL's own software renderer.
  bool software() const;
  /// One pixel of the drawn game viewport, read back before `present`; nullopt outside it.
  std::optional<Color> readPixel(int x, int y) const;
  /// One pixel of the whole output, bars included (output pixels, origin top left); nullopt
  /// outside it.
  std::optional<Color> readOutputPixel(int x, int y) const;
  /// Glyph runs currently cached as textures.
  int cachedTextCount() const;
  /// Holds the next present until `at` (a software renderer's presents never wait for the
  /// display, so whoever paces frames says when each is shown); an earlier time holds none.
  void holdPresentUntil(std::chrono::steady_clock::time_point at);
  /// When the last present was asked for, before any hold.
  std::chrono::steady_clock::time_point presentAsked() const;

  struct Impl;

 private:
  explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
