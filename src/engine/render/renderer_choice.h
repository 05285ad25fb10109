#pragma once
// Which renderer draws a window.

namespace engine {

/// The GPU's renderer, SDL's own software one, or the GPU's unless its driver is a
/// software rasteriser, which draws slower than SDL's own and costs far more memory.
enum class RendererChoice { Auto, Gpu, Software };

}  // namespace engine
