#pragma once
// The headless backend: counts what it is given and draws nothing.

#include <cstddef>

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(Vec2 viewportSize = {540.0f, 960.0f}) : viewportSize_(viewportSize) {}

  void beginFrame(Color clear) override { lastClear_ = clear; }
  void draw(const DrawList& list, const FrameView& view) override;
  void present() override { ++frames_; }
  /// Writes nothing; always fails (a headless run cannot take screenshots without SDL).
  bool savePng(const std::string& path) override;
  Vec2 viewportSize() const override { return viewportSize_; }
  bool keepsPixels() const override { return false; }
  void setClip(std::optional<PixelRect> /*area*/) override {}

  /// Frames presented so far.
  int frames() const { return frames_; }
  /// Items in the last list drawn.
  std::size_t lastItemCount() const { return lastItemCount_; }
  /// The clear colour of the last frame.
  Color lastClear() const { return lastClear_; }
  /// Whether the last frame had a camera.
  bool lastHadWorld() const { return lastHadWorld_; }

 private:
  Vec2 viewportSize_;
  int frames_ = 0;
  std::size_t lastItemCount_ = 0;
  Color lastClear_{};
  bool lastHadWorld_ = false;
};

}  // namespace engine
