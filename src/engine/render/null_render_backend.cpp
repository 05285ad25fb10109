/*
 * Keeps only the item count and whether a world transform was present, and refuses screenshots
 * with a warning.
 */
#include "engine/render/null_render_backend.h"

#include "engine/core/log.h"

namespace engine {

void NullRenderBackend::draw(const DrawList& list, const FrameView& view) {
  lastItemCount_ = list.size();
  lastHadWorld_ = view.world.has_value();
}

bool NullRenderBackend::savePng(const std::string& path) {
  Log::warning("no renderer: cannot write " + path);
  return false;
}

}  // namespace engine
